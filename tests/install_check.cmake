cmake_minimum_required(VERSION 3.25)
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Installs the build into a scratch folder and checks what a Linux desktop
# needs there: the two programs, the desktop entry, the icons, the metainfo,
# each valid.
#   cmake -D BUILD_DIR=... -D SCRATCH=... -P install_check.cmake
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${SCRATCH}/usr"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
set(share "${SCRATCH}/usr/share")
foreach(path
    usr/bin/tarvello
    usr/bin/tarvello-table
    usr/share/applications/tarvello.desktop
    usr/share/metainfo/io.github.tarvello.Tarvello.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/tarvello.svg
    usr/share/icons/hicolor/16x16/apps/tarvello.png
    usr/share/icons/hicolor/32x32/apps/tarvello.png
    usr/share/icons/hicolor/48x48/apps/tarvello.png
    usr/share/icons/hicolor/256x256/apps/tarvello.png
    usr/share/man/man1/tarvello.1.gz
    usr/share/man/man1/tarvello-table.1.gz
    usr/share/doc/tarvello/changelog.gz
    usr/share/doc/tarvello/copyright)
  if(NOT EXISTS "${SCRATCH}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
file(STRINGS "${share}/applications/tarvello.desktop" entry)
foreach(line "Name=Tarvello" "Icon=tarvello" "Exec=tarvello" "StartupWMClass=Tarvello"
             "Categories=Science;Astronomy;")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()
execute_process(COMMAND desktop-file-validate "${share}/applications/tarvello.desktop"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "desktop-file-validate refused the desktop entry")
endif()
execute_process(COMMAND appstreamcli validate --no-net
                        "${share}/metainfo/io.github.tarvello.Tarvello.metainfo.xml"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "appstreamcli refused the metainfo")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
