# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Run at test time by CTest: asks a Qt Test program for its test functions
# and registers one CTest entry for each, on the offscreen platform with a
# private runtime folder.
#   -D TEST_EXECUTABLE=...  -D TEST_NAME=...  -D CTEST_FILE=...  -D RUNTIME_DIR=...
#   -D TEST_ENVIRONMENT=...  (extra NAME=VALUE pairs, separated by "|")
#   -D TEST_EMULATOR=...  (what runs the program, when it is built for another system)
file(MAKE_DIRECTORY "${RUNTIME_DIR}")
file(CHMOD "${RUNTIME_DIR}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
string(REPLACE "|" ";" extra "${TEST_ENVIRONMENT}")
set(environment QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${RUNTIME_DIR} ${extra})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${environment} ASAN_OPTIONS=detect_leaks=0 ${TEST_EMULATOR} "${TEST_EXECUTABLE}" -functions
  OUTPUT_VARIABLE functions
  RESULT_VARIABLE result
  TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} -functions failed: ${result}")
endif()
string(REPLACE "\n" ";" functions "${functions}")
set(content "")
foreach(line IN LISTS functions)
  string(STRIP "${line}" line)
  string(REGEX REPLACE "\\(\\)$" "" function "${line}")
  if(function STREQUAL "")
    continue()
  endif()
  set(command "")
  foreach(word IN LISTS TEST_EMULATOR ITEMS "${TEST_EXECUTABLE}" "${function}")
    string(APPEND command " [=[${word}]=]")
  endforeach()
  string(APPEND content "add_test([=[${TEST_NAME}.${function}]=]${command})\n")
  string(APPEND content "set_tests_properties([=[${TEST_NAME}.${function}]=] PROPERTIES ENVIRONMENT [=[${environment}]=] TIMEOUT 120)\n")
  if(TEST_EMULATOR)
    # Wine keeps the user's locale in its registry, shared by the programs of
    # a prefix and rewritten from LC_ALL as each starts: every test under
    # Wine, one at a time.
    string(APPEND content "set_tests_properties([=[${TEST_NAME}.${function}]=] PROPERTIES RESOURCE_LOCK wine_locale)\n")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${content}")
