# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Writes to OUTPUT the time the sources are of, for every date the packages
# carry, and the commit they are: the last commit's time (SOURCE_DATE_EPOCH's
# where it is set), or, in sources outside git, when CMakeLists.txt was last
# changed. Run at each build; the file changes only when they do.
#   cmake -D SOURCE=... -D OUTPUT=... -P sourcedate.cmake
cmake_minimum_required(VERSION 3.25)
set(commit "none")
execute_process(COMMAND git -C ${SOURCE} log -1 --format=%ct%n%H OUTPUT_VARIABLE logged
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
if(status EQUAL 0 AND logged MATCHES "^([0-9]+)\n([0-9a-f]+)$")
  set(date ${CMAKE_MATCH_1})
  set(commit ${CMAKE_MATCH_2})
else()
  file(TIMESTAMP ${SOURCE}/CMakeLists.txt date "%s" UTC)
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(date $ENV{SOURCE_DATE_EPOCH})
endif()
file(WRITE ${OUTPUT}.new "${date}\n${commit}\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
