# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Puts in STAGE the programs named in PROGRAMS and the DLLs they load and
# no more: the Qt plugins named in PLUGINS (folder/name.dll under
# QT_PLUGINS), then every DLL the programs and those plugins import, followed
# from import to import through objdump, from the folders in SEARCH ("|"
# between them). A DLL found in none of them is Windows' own and stays out.
# Each copy is stripped; SHIPPED lists each with the unstripped file it was
# made from ("name=path" lines), for the notices.
#   cmake -D STAGE=... -D PROGRAMS=... -D PLUGINS=... -D QT_PLUGINS=...
#         -D SEARCH=... -D OBJDUMP=... -D STRIP=... -D SHIPPED=... -P deploy.cmake
# Then, once everything is in STAGE, writes the NSIS lines that install and
# remove exactly its files, and the size they take:
#   cmake -D STAGE=... -D NSIS_FILES=... -P deploy.cmake
cmake_minimum_required(VERSION 3.25)

if(NSIS_FILES)
  # The installer's lines: each file under its folder, and the same removed;
  # a check that each is gone; and their size in KiB.
  file(GLOB_RECURSE files RELATIVE ${STAGE} ${STAGE}/*)
  list(SORT files)
  set(install "")
  set(remove "")
  set(left "")
  set(folders "")
  set(bytes 0)
  foreach(path IN LISTS files)
    get_filename_component(folder ${path} DIRECTORY)
    string(REPLACE "/" "\\" windows_path "${path}")
    string(REPLACE "/" "\\" windows_folder "${folder}")
    string(APPEND install "  SetOutPath \"$INSTDIR\\${windows_folder}\"\n  File \"${STAGE}/${path}\"\n")
    string(APPEND remove "  Delete \"$INSTDIR\\${windows_path}\"\n")
    string(APPEND left "  IfFileExists \"$INSTDIR\\${windows_path}\" 0 +2\n    StrCpy $R0 \"${windows_path}\"\n")
    file(SIZE ${STAGE}/${path} size)
    math(EXPR bytes "${bytes} + ${size}")
    if(folder AND NOT folder IN_LIST folders)
      list(APPEND folders ${folder})
    endif()
  endforeach()
  foreach(folder IN LISTS folders)
    string(REPLACE "/" "\\" windows_folder "${folder}")
    string(APPEND remove "  RMDir \"$INSTDIR\\${windows_folder}\"\n")
  endforeach()
  math(EXPR kib "(${bytes} + 1023) / 1024")
  # The size in megabytes as French writes it, a decimal comma: "24,6 Mo".
  math(EXPR tenths "(${bytes} * 10 + 524288) / 1048576")
  math(EXPR whole "${tenths} / 10")
  math(EXPR tenth "${tenths} % 10")
  file(WRITE ${NSIS_FILES}
    "; Made by deploy.cmake from the package's folder.\n"
    "!define FILES_KIB ${kib}\n"
    "!define FILES_SIZE_TEXT \"${whole},${tenth} Mo\"\n"
    "!macro InstallFiles\n${install}  SetOutPath \"$INSTDIR\"\n!macroend\n"
    "!macro RemoveFiles\n${remove}!macroend\n"
    "; Sets $R0 to one of the files still there, if any.\n"
    "!macro FileLeft\n${left}!macroend\n")
  return()
endif()

string(REPLACE "|" ";" search "${SEARCH}")
string(REPLACE "|" ";" plugins "${PLUGINS}")
string(REPLACE "|" ";" programs "${PROGRAMS}")

set(queue "")
set(shipped "")
foreach(program IN LISTS programs)
  get_filename_component(name ${program} NAME)
  execute_process(COMMAND ${STRIP} -o ${STAGE}/${name} ${program} COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND queue ${STAGE}/${name})
  string(APPEND shipped "${name}=${program}\n")
endforeach()
foreach(plugin IN LISTS plugins)
  get_filename_component(folder ${plugin} DIRECTORY)
  file(MAKE_DIRECTORY ${STAGE}/${folder})
  execute_process(COMMAND ${STRIP} -o ${STAGE}/${plugin} ${QT_PLUGINS}/${plugin}
                  COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND queue ${STAGE}/${plugin})
  string(APPEND shipped "${plugin}=${QT_PLUGINS}/${plugin}\n")
endforeach()

set(copied "")
set(system "")
while(queue)
  list(POP_FRONT queue file)
  execute_process(COMMAND ${OBJDUMP} -p ${file} OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
  foreach(import IN LISTS imports)
    string(REGEX REPLACE "^DLL Name: " "" dll "${import}")
    string(STRIP "${dll}" dll)
    string(TOLOWER "${dll}" key)
    if(key IN_LIST copied OR key IN_LIST system)
      continue()
    endif()
    set(found "")
    foreach(dir IN LISTS search)
      if(EXISTS ${dir}/${dll})
        set(found ${dir}/${dll})
        break()
      endif()
    endforeach()
    if(found)
      execute_process(COMMAND ${STRIP} -o ${STAGE}/${dll} ${found} COMMAND_ERROR_IS_FATAL ANY)
      string(APPEND shipped "${dll}=${found}\n")
      list(APPEND copied ${key})
      list(APPEND queue ${STAGE}/${dll})
    else()
      list(APPEND system ${key})
    endif()
  endforeach()
endwhile()
list(SORT system)
message(STATUS "Beside the programs: ${copied}; Windows' own: ${system}")
file(WRITE ${SHIPPED} "${shipped}")
