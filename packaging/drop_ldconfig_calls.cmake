# SPDX-License-Identifier: Apache-2.0
# Run by cpack after it made the package. CPack's DEB generator has postinst
# and postrm call ldconfig whenever a shared object lies under /usr/lib; the
# only one here is kelvas-cli's private PDF module in /usr/lib/kelvas, which
# the loader's cache never holds, so the calls do nothing but earn lintian's
# warning. The package is made again without those two scripts.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(root "${deb}.tree")
  file(REMOVE_RECURSE "${root}")
  execute_process(COMMAND dpkg-deb --raw-extract "${deb}" "${root}" COMMAND_ERROR_IS_FATAL ANY)
  foreach(script postinst postrm)
    file(READ "${root}/DEBIAN/${script}" text)
    string(REGEX REPLACE "#[^\n]*\n|set -e\n|if \\[ \"\\$1\" = \"[a-z]+\" \\]; then\n\tldconfig\nfi\n|[ \n]" ""
           rest "${text}")
    if(NOT rest STREQUAL "")
      message(FATAL_ERROR "${script} does more than call ldconfig:\n${text}")
    endif()
    file(REMOVE "${root}/DEBIAN/${script}")
  endforeach()
  execute_process(COMMAND dpkg-deb --root-owner-group --build "${root}" "${deb}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${root}")
endforeach()
