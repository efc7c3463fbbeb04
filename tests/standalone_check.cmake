cmake_minimum_required(VERSION 3.25)
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Configures the project without the window program in a scratch folder and
# builds the table program and its end-to-end test there: it needs Qt Core,
# never Widgets.
#   cmake -D SOURCE_DIR=... -D SCRATCH=... -P standalone_check.cmake
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${SCRATCH}" -G Ninja
                        -DTARVELLO_BUILD_GUI=OFF -DCMAKE_BUILD_TYPE=Release
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring without the window program failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build "${SCRATCH}" --target tarvello-table table_cli_test
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the table program or its test did not build without the window program")
endif()
execute_process(COMMAND "${SCRATCH}/tests/table_cli_test" --gtest_brief=1 RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the table program's test failed without the window program")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
