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
