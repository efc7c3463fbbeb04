# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Writes the page as it is served, with its style and its own script inline
# (no request of their own before the first results), and the module fetched
# from the start:
#   cmake -D SOURCE=web/site -D OUTPUT=site/index.html -P inline.cmake
# or, with CORE, in one file for opening from disk: the module with its
# WebAssembly inside too, and no manifest or service worker, which a page
# from file:// cannot use.
#   cmake -D SOURCE=web/site -D CORE=tarvello-core-single.js -D OUTPUT=tarvello.html -P inline.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${SOURCE}/index.html page)
file(READ ${SOURCE}/tarvello.css style)
file(READ ${SOURCE}/tarvello.js script)
set(core "")
if(CORE)
  file(READ ${CORE} core)
endif()
string(FIND "${core}${script}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "a script holds </script: it cannot be put inline")
endif()
string(REPLACE "<link rel=\"stylesheet\" href=\"tarvello.css\">" "<style>\n${style}</style>" page "${page}")
string(REPLACE "<script src=\"tarvello.js\" defer></script>\n" "" page "${page}")
if(CORE)
  foreach(link "<link rel=\"manifest\" href=\"manifest.webmanifest\">\n"
               "<link rel=\"apple-touch-icon\" href=\"tarvello-256.png\">\n"
               "<link rel=\"icon\" href=\"tarvello.svg\" type=\"image/svg+xml\">\n"
               "<script src=\"tarvello-core.js\"></script>\n"
               "<script>window.tarvelloCore = TarvelloCore();</script>\n")
    string(REPLACE "${link}" "" page "${page}")
  endforeach()
  string(REPLACE "</body>" "<script>\n${core}</script>\n<script>\n${script}</script>\n</body>" page "${page}")
else()
  string(REPLACE "</body>" "<script>\n${script}</script>\n</body>" page "${page}")
endif()
file(WRITE ${OUTPUT} "${page}")
