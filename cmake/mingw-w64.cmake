# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix
# thread model, which std::thread needs).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARVELLO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARVELLO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARVELLO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TARVELLO_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TARVELLO_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No link time in the headers and export tables of what is linked: the same
# sources make the same files (Qt's DLLs are built with this file too).
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-Wl,--no-insert-timestamp")
endforeach()
