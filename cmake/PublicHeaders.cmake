# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# tarvello_public_headers(library): its users include "library/name.h" and
# reach no other folder of the project. The build tree holds a folder named
# after the library that links to its sources; that folder's parent, and not
# the project's root, is the include path the library gives its users.
function(tarvello_public_headers library)
  set(parent ${CMAKE_CURRENT_BINARY_DIR}/public)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${parent}/${library} SYMBOLIC)
  target_include_directories(${library} PUBLIC $<BUILD_INTERFACE:${parent}>)
endfunction()
