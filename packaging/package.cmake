# SPDX-License-Identifier: Apache-2.0
# A Debian package: cpack in the build folder. Its dependencies are worked
# out from the libraries the programs link (Debian's Qt 6 packages).
set(CPACK_PACKAGE_NAME kelvas)
set(CPACK_PACKAGE_VENDOR "${KELVAS_VENDOR}")
set(CPACK_PACKAGE_CONTACT "${KELVAS_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KELVAS_VENDOR} <${KELVAS_CONTACT}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "form entry for the TALVEN Cruise Summary Report")
set(CPACK_PACKAGE_DESCRIPTION
  "KELVAS fills in, prints and converts the TALVEN Cruise Summary Report, the
four-page metadata form that a research cruise's chief scientist sends to an
oceanographic data centre: which observations were collected on the cruise,
where, when, on which ship and by whom, and whom to ask for the data.
The windows help on every caption, check while you type, pick Marsden squares
on clickable maps and parameter codes from built-in catalogues, save and open
TLVnn.OUR form files, print a summary report and convert a directory of forms
into one DUNVA.INF exchange file. The kelvas-cli tool does the checks,
conversions and reports in batch.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The programs open libxml2 at run time, where dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libxml2 (>= 2.9)")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories as a distribution makes them, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# No ldconfig calls for the private PDF module (see the script).
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/drop_ldconfig_calls.cmake)
include(CPack)
