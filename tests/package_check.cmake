cmake_minimum_required(VERSION 3.25)
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Builds the Debian package in a scratch folder, then checks it: lintian
# passes it with no error and no warning, and its control names the
# dependencies dpkg-shlibdeps found and the font it recommends.
#   cmake -D BUILD_DIR=... -D SCRATCH=... -P package_check.cmake
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND cpack -B "${SCRATCH}" WORKING_DIRECTORY "${BUILD_DIR}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(GLOB deb "${SCRATCH}/*.deb")
if(NOT result EQUAL 0 OR NOT deb)
  message(FATAL_ERROR "cpack made no package:\n${output}")
endif()
execute_process(COMMAND lintian --fail-on error,warning "${deb}" RESULT_VARIABLE result
                OUTPUT_VARIABLE lintian ERROR_QUIET)
message("lintian:\n${lintian}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lintian refused the package")
endif()
execute_process(COMMAND dpkg-deb --info "${deb}" OUTPUT_VARIABLE info RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot read the package")
endif()
foreach(needed "Depends: [^\n]*libqt6widgets6" "Depends: [^\n]*libc6" "Recommends: fonts-liberation, qt6-wayland"
               "Maintainer: [^\n]*<[^>]+@[^>]+>")
  if(NOT info MATCHES "${needed}")
    message(FATAL_ERROR "the package's control lacks ${needed}:\n${info}")
  endif()
endforeach()
# Without dpkg-shlibdeps the package would depend on nothing: cpack refuses.
file(MAKE_DIRECTORY "${SCRATCH}/no-tools")
execute_process(COMMAND ${CMAKE_COMMAND} -E env PATH=${SCRATCH}/no-tools ${CMAKE_CPACK_COMMAND}
                        -B "${SCRATCH}/without"
                WORKING_DIRECTORY "${BUILD_DIR}" RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(result EQUAL 0 OR NOT output MATCHES "dpkg-shlibdeps is missing")
  message(FATAL_ERROR "cpack made a package without dpkg-shlibdeps:\n${output}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
