# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Joins texts into one for the installer's licence page, in UTF-8 with a
# byte-order mark, a rule between them.
#   cmake -D OUTPUT=page.txt -D "INPUTS=a.txt|b.txt" -P licencepage.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" inputs "${INPUTS}")
string(ASCII 239 187 191 bom) # EF BB BF
set(page "${bom}")
foreach(input IN LISTS inputs)
  file(READ ${input} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(APPEND page "${text}\n\n------------------------------------------------------------------------------\n\n")
endforeach()
file(WRITE ${OUTPUT} "${page}")
