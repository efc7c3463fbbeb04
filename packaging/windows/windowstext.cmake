# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Copies texts into STAGE as Windows text files: CR LF line ends, and UTF-8
# with the byte-order mark that tells Notepad and its like the encoding.
#   cmake -D STAGE=folder -D "TEXTS=source=name|source=name" -P windowstext.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" texts "${TEXTS}")
string(ASCII 239 187 191 bom) # EF BB BF
foreach(item IN LISTS texts)
  string(REGEX MATCH "^(.*)=([^=]+)$" _ "${item}")
  set(source ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_2})
  file(READ ${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${STAGE}/${name} "${bom}${text}")
endforeach()
