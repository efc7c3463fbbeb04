; SPDX-FileCopyrightText: 2026 Tarvello developers
; SPDX-License-Identifier: MIT
; The Windows installer: for the user alone, without administrator rights,
; with a Start-menu entry and an uninstaller. /S installs and uninstalls
; silently.
;   makensis -DVERSION=1.0.0 -DSTAGE=folder -DICON=tarvello.ico -DOUTFILE=setup.exe tarvello.nsi
; A 64-bit installer for the 64-bit programs (Wine on 64-bit hosts runs no other).
Target amd64-unicode
!include "MUI2.nsh"

Name "Tarvello ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Tarvello"
InstallDirRegKey HKCU "Software\Tarvello" "InstallDir"
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvello"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\tarvello.exe"

!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

Section "Tarvello"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${STAGE}\tarvello.exe"
  File "${STAGE}\tarvello-table.exe"
  File "${STAGE}\README.md"
  File "${STAGE}\LICENSE.txt"
  File "${STAGE}\QT-LICENSE-NOTICE.txt"
  File "${STAGE}\LGPL-3.txt"
  File "${STAGE}\GPL-3.txt"
  File "${STAGE}\ERFA-LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Tarvello.lnk" "$INSTDIR\tarvello.exe"
  WriteRegStr HKCU "Software\Tarvello" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tarvello"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Tarvello developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tarvello.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Tarvello.lnk"
  Delete "$INSTDIR\tarvello.exe"
  Delete "$INSTDIR\tarvello-table.exe"
  Delete "$INSTDIR\README.md"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\QT-LICENSE-NOTICE.txt"
  Delete "$INSTDIR\LGPL-3.txt"
  Delete "$INSTDIR\GPL-3.txt"
  Delete "$INSTDIR\ERFA-LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Tarvello"
SectionEnd
