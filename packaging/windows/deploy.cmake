# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Puts beside the programs in STAGE the DLLs they load and no more: the Qt
# plugins named in PLUGINS (folder/name.dll under QT_PLUGINS), then every
# DLL the programs and those plugins import, followed from import to import
# through objdump, from the folders in SEARCH ("|" between them). A DLL found
# in none of them is Windows' own and stays out. Each copy is stripped.
# Then writes the NSIS lines that install and remove exactly those files.
#   cmake -D STAGE=... -D PLUGINS=... -D QT_PLUGINS=... -D SEARCH=...
#         -D OBJDUMP=... -D STRIP=... -D NSIS_FILES=... -P deploy.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" search "${SEARCH}")
string(REPLACE "|" ";" plugins "${PLUGINS}")

file(GLOB queue ${STAGE}/*.exe)
foreach(plugin IN LISTS plugins)
  get_filename_component(folder ${plugin} DIRECTORY)
  file(MAKE_DIRECTORY ${STAGE}/${folder})
  execute_process(COMMAND ${STRIP} -o ${STAGE}/${plugin} ${QT_PLUGINS}/${plugin}
                  COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND queue ${STAGE}/${plugin})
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
      list(APPEND copied ${key})
      list(APPEND queue ${STAGE}/${dll})
    else()
      list(APPEND system ${key})
    endif()
  endforeach()
endwhile()
list(SORT system)
message(STATUS "Beside the programs: ${copied}; Windows' own: ${system}")

# The installer's lines: each file under its folder, and the same removed.
file(GLOB_RECURSE files RELATIVE ${STAGE} ${STAGE}/*)
list(SORT files)
set(install "")
set(remove "")
set(folders "")
foreach(path IN LISTS files)
  get_filename_component(folder ${path} DIRECTORY)
  string(REPLACE "/" "\\" windows_path "${path}")
  string(REPLACE "/" "\\" windows_folder "${folder}")
  string(APPEND install "  SetOutPath \"$INSTDIR\\${windows_folder}\"\n  File \"${STAGE}/${path}\"\n")
  string(APPEND remove "  Delete \"$INSTDIR\\${windows_path}\"\n")
  if(folder AND NOT folder IN_LIST folders)
    list(APPEND folders ${folder})
  endif()
endforeach()
foreach(folder IN LISTS folders)
  string(REPLACE "/" "\\" windows_folder "${folder}")
  string(APPEND remove "  RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()
file(WRITE ${NSIS_FILES}
  "; Made by deploy.cmake from the package's folder.\n"
  "!macro InstallFiles\n${install}  SetOutPath \"$INSTDIR\"\n!macroend\n"
  "!macro RemoveFiles\n${remove}!macroend\n")
