# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Dates every file and folder of STAGE at the time DATE_FILE gives (its
# first line, in seconds since 1970, as sourcedate.cmake writes it), gives
# them the same modes,
# and zips STAGE into ZIP, its files in name order: the same files make the
# same zip, whenever and wherever they are built (a zip keeps local times:
# they are taken in UTC). The installer reads the same dates.
#   cmake -D STAGE=... -D DATE_FILE=... -D ZIP=... -D ZIP_PROGRAM=zip -P zip.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${DATE_FILE} dated LIMIT_COUNT 1)
get_filename_component(parent ${STAGE} DIRECTORY)
get_filename_component(name ${STAGE} NAME)
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${parent} ${STAGE}/*)
execute_process(COMMAND chmod -R u=rwX,go=rX ${name} WORKING_DIRECTORY ${parent} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND touch -h -d @${dated} ${name} ${entries} WORKING_DIRECTORY ${parent}
                COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE files RELATIVE ${parent} ${STAGE}/*)
list(SORT files)
list(JOIN files "\n" listed)
file(WRITE ${ZIP}.files "${listed}\n")
set(ENV{TZ} UTC)
file(REMOVE ${ZIP})
# -X: no extra fields, which would keep each file's change time and owner.
execute_process(COMMAND ${ZIP_PROGRAM} -q -X ${ZIP} -@ INPUT_FILE ${ZIP}.files
                WORKING_DIRECTORY ${parent} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${ZIP}.files)
