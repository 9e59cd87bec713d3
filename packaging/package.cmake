# SPDX-License-Identifier: Apache-2.0
# The Debian packages: cpack in the build folder makes one per component.
#   kelvas-cli      the command line, its manual page, completion and example
#                   settings, and the CSR XML writer's module: for a data
#                   centre's server, with no Qt
#   kelvas-cli-pdf  the PDF renderer of kelvas-cli report --pdf (Qt)
#   kelvas          the windows (Qt); they write CSR records through
#                   kelvas-cli's module, so they depend on it
# Dependencies are worked out from the libraries each binary links; the
# modules' libraries are kelvas-cli's Recommends, not its Depends
# (finish_packages.cmake), so that the command line alone needs nothing but
# the C and C++ runtimes.
set(CPACK_PACKAGE_NAME kelvas)
set(CPACK_PACKAGE_VENDOR "${KELVAS_VENDOR}")
set(CPACK_PACKAGE_CONTACT "${KELVAS_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KELVAS_VENDOR} <${KELVAS_CONTACT}>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
# All three are made from one source, whose changelog each carries.
set(CPACK_DEBIAN_PACKAGE_SOURCE kelvas)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories as a distribution makes them, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Descriptions: the summary line, then paragraphs parted by an empty line;
# CPack indents them as the control file wants.
set(KELVAS_ABOUT_FORM
  "The TALVEN Cruise Summary Report is the four-page metadata form that a
research cruise's chief scientist sends to an oceanographic data centre:
which observations were collected on the cruise, where, when, on which ship
and by whom, and whom to ask for the data.")

set(CPACK_DEBIAN_CLI_PACKAGE_NAME kelvas-cli)
set(CPACK_COMPONENT_CLI_DESCRIPTION
  "batch checks and conversions of TALVEN Cruise Summary Report forms
${KELVAS_ABOUT_FORM}

kelvas-cli works on such forms in batch, for data centres that receive many:
it lists the messages opening a form would show, converts a directory of
TLVnn.OUR form files into one DUNVA.INF exchange file, prints the summary
report, turns forms into JSON and back, and writes ISO 19139 CSR XML records
(with libxml2, recommended). It needs no graphical libraries; kelvas-cli-pdf
adds reports as PDF files.")
# Its own binary's libraries only; finish_packages.cmake adds the modules'
# as Recommends.
set(CPACK_DEBIAN_CLI_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_CLI_PACKAGE_SUGGESTS kelvas-cli-pdf)

set(CPACK_DEBIAN_PDF_PACKAGE_NAME kelvas-cli-pdf)
set(CPACK_COMPONENT_PDF_DEPENDS cli)
set(CPACK_COMPONENT_PDF_DESCRIPTION
  "PDF reports for kelvas-cli
${KELVAS_ABOUT_FORM}

This package holds the renderer that kelvas-cli report --pdf loads to write
the summary report of a form as a PDF file, laid out as the windowed program
prints it. It uses Qt and needs no display.")

set(CPACK_DEBIAN_GUI_PACKAGE_NAME kelvas)
set(CPACK_COMPONENT_GUI_DEPENDS cli)
# Qt aborts under Wayland without its Wayland platform plug-in.
set(CPACK_DEBIAN_GUI_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_COMPONENT_GUI_DESCRIPTION
  "form entry for the TALVEN Cruise Summary Report
${KELVAS_ABOUT_FORM}

KELVAS fills in, prints and converts these forms. Its windows help on every
caption, check while you type, pick Marsden squares on clickable maps and
parameter codes from built-in catalogues, save and open TLVnn.OUR form files,
print a summary report, convert a directory of forms into one DUNVA.INF
exchange file and write a form as a CSR XML record.")

# After cpack made the packages: dependencies, no ldconfig calls, fixed
# times (see the script). What it needs to know comes through CPACK_ names.
set(CPACK_KELVAS_CHANGELOG ${PROJECT_SOURCE_DIR}/packaging/changelog)
set(CPACK_KELVAS_MODULE_DIR ${KELVAS_MODULE_DIR})
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/finish_packages.cmake)
include(CPack)
