# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Read by cpack before it makes a package.
if(CPACK_GENERATOR STREQUAL "DEB")
  # PATH only, as the tools are run from it.
  find_program(DPKG_SHLIBDEPS dpkg-shlibdeps NO_CMAKE_SYSTEM_PATH NO_CACHE)
  if(NOT DPKG_SHLIBDEPS)
    message(FATAL_ERROR "dpkg-shlibdeps is missing, so the package would depend on nothing: "
                        "install dpkg-dev (apt-get install dpkg-dev)")
  endif()
  find_program(FILE_PROGRAM file NO_CMAKE_SYSTEM_PATH NO_CACHE)
  if(NOT FILE_PROGRAM)
    message(FATAL_ERROR "the file program is missing: install file (apt-get install file)")
  endif()
endif()
