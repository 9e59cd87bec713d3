# SPDX-License-Identifier: Apache-2.0
# Run by cpack after it made the packages; each is unpacked, finished and
# made again with dpkg-deb:
# - kelvas-cli's dependencies: Depends on the libraries kelvas-cli links,
#   Recommends on those its modules link (libxml2 for CSR XML records), so
#   that a server can have the command line without them;
# - no maintainer scripts: CPack's DEB generator has postinst and postrm
#   call ldconfig whenever a shared object lies under /usr/lib, and the only
#   ones here are private modules in /usr/lib/kelvas, which the loader's
#   cache never holds; the calls would do nothing but earn lintian's warning;
# - every file's time and the archives' times at SOURCE_DATE_EPOCH (from the
#   environment, else the date of the changelog's latest entry), and owner
#   root, so that two builds of one source give the same bytes.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND dpkg-parsechangelog -l "${CPACK_KELVAS_CHANGELOG}" -STimestamp
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()

# Sets `field` in the control file text held by the variable `text_var` to
# `value` (removes it when the value is empty).
function(kelvas_set_control_field text_var field value)
  string(REGEX REPLACE "(^|\n)${field}: [^\n]*\n" "\\1" text "${${text_var}}")
  if(NOT value STREQUAL "")
    # After the Depends line, or before Description.
    string(REPLACE "\nDescription:" "\n${field}: ${value}\nDescription:" text "${text}")
  endif()
  set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

# What dpkg-shlibdeps says a package's binaries need: Depends from
# `binaries`, Recommends from `modules`, both paths below `root`.
function(kelvas_shlibdeps root binaries modules depends recommends)
  set(work "${root}.shlibdeps")
  file(MAKE_DIRECTORY "${work}/debian")
  file(WRITE "${work}/debian/control" "")
  set(arguments)
  foreach(binary IN LISTS binaries)
    list(APPEND arguments "${root}/${binary}")
  endforeach()
  if(modules)
    list(APPEND arguments -dRecommends)
    foreach(module IN LISTS modules)
      list(APPEND arguments "${root}/${module}")
    endforeach()
  endif()
  execute_process(COMMAND dpkg-shlibdeps -O ${arguments} WORKING_DIRECTORY "${work}"
                  OUTPUT_VARIABLE substvars COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${work}")
  foreach(kind Depends Recommends)
    string(REGEX MATCH "shlibs:${kind}=([^\n]*)" line "${substvars}")
    set(found_${kind} "${CMAKE_MATCH_1}")
  endforeach()
  set(${depends} "${found_Depends}" PARENT_SCOPE)
  set(${recommends} "${found_Recommends}" PARENT_SCOPE)
endfunction()

foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(root "${deb}.tree")
  file(REMOVE_RECURSE "${root}")
  execute_process(COMMAND dpkg-deb --raw-extract "${deb}" "${root}" COMMAND_ERROR_IS_FATAL ANY)

  foreach(script postinst postrm)
    if(NOT EXISTS "${root}/DEBIAN/${script}")
      continue()
    endif()
    file(READ "${root}/DEBIAN/${script}" text)
    string(REGEX REPLACE "#[^\n]*\n|set -e\n|if \\[ \"\\$1\" = \"[a-z]+\" \\]; then\n\tldconfig\nfi\n|[ \n]" ""
           rest "${text}")
    if(NOT rest STREQUAL "")
      message(FATAL_ERROR "${script} does more than call ldconfig:\n${text}")
    endif()
    file(REMOVE "${root}/DEBIAN/${script}")
  endforeach()

  file(READ "${root}/DEBIAN/control" control)
  if(control MATCHES "(^|\n)Package: kelvas-cli\n")
    file(GLOB modules RELATIVE "${root}" "${root}/usr/${CPACK_KELVAS_MODULE_DIR}/*.so")
    kelvas_shlibdeps("${root}" usr/bin/kelvas-cli "${modules}" depends recommends)
    kelvas_set_control_field(control Depends "${depends}")
    kelvas_set_control_field(control Recommends "${recommends}")
    file(WRITE "${root}/DEBIAN/control" "${control}")
  endif()

  execute_process(COMMAND find "${root}" -exec touch -h -d "@${epoch}" {} +
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${epoch}
                          dpkg-deb --root-owner-group -Zxz --build "${root}" "${deb}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${root}")
endforeach()
