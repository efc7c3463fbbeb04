; SPDX-FileCopyrightText: 2026 Tarvello developers
; SPDX-License-Identifier: MIT
; The Windows installer: for the user alone by default, without
; administrator rights; for every user of the machine with /ALLUSERS or the
; choice on its first page, elevated (in Program Files, the uninstall entry
; under HKLM, the Start-menu entry for all users). /S installs and
; uninstalls silently.
;
; Exit codes, of the installer and of the uninstall entry's commands:
;   0    done: everything installed, or everything it installed removed
;   1    cancelled by the user
;   2    Tarvello is running: nothing changed
;   3    installer: the folder holds a file of the same name as one of
;        Tarvello's that is not Tarvello's, or its name a character the
;        quiet uninstall's command cannot carry (& ^ % ! ( ) "): nothing
;        changed;
;        uninstaller: some of Tarvello's files could not be removed (named
;        on screen), or the folder it was given holds no Tarvello; the
;        uninstall entry stays, to try again
;   4    installer: stopped part way, a file could not be written or an
;        install elsewhere not removed (named on screen); what it put down
;        is registered, to install again or uninstall
;   740  /ALLUSERS without administrator rights: nothing changed
;
; One install of Tarvello at a time for a user: installing into another
; folder, or for all users over the user's own, first removes the other
; with its own uninstaller, as installing over an older build does (its
; uninstaller knows what that build put down).
;
;   makensis -DVERSION=1.0.0 -DSTAGE=folder -DICON=tarvello.ico -DFILES=files.nsh
;            -DLICENCE=page.txt -DFIXEDBASE=fixedbase.py -DOUTFILE=setup.exe tarvello.nsi
; A 64-bit installer for the 64-bit programs (Wine on 64-bit hosts runs no other).
Target amd64-unicode
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "nsDialogs.nsh"
!include "${FILES}"

Name "Tarvello ${VERSION}"
OutFile "${OUTFILE}"
; NSIS's stub, the installer's and the uninstaller's code, has no
; relocations but says Windows may move it: its header is made to say that
; it stays at its base.
!packhdr "${OUTFILE}.exehead" '/usr/bin/python3 "${FIXEDBASE}" "${OUTFILE}.exehead"'
RequestExecutionLevel user
SetCompressor /SOLID lzma
; A file that cannot be written stops the install: no Ignore, which would
; end as if everything were in place.
AllowSkipFiles off
; The size is said in the page's text, with a decimal comma.
SpaceTexts none

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1036 "ProductName" "Tarvello"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
; The uninstaller carries the same version information (NSIS writes one for
; both, and checks each file's bytes as it starts): it says both.
VIAddVersionKey /LANG=1036 "FileDescription" "Installation et désinstallation de Tarvello"
VIAddVersionKey /LANG=1036 "CompanyName" "Tarvello developers"
VIAddVersionKey /LANG=1036 "LegalCopyright" "Copyright 2026 Tarvello developers (MIT)"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvello"
!define SETTINGS_KEY "Software\Tarvello"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\tarvello.exe"
!define MUI_DIRECTORYPAGE_TEXT_TOP "Tarvello sera installé dans le dossier ci-dessous ; il y occupe ${FILES_SIZE_TEXT}. Pour choisir un autre dossier, cliquez sur Parcourir."

Var AllUsers      ; 1: for every user of the machine
Var Admin         ; 1: the process has administrator rights
Var GivenFolder   ; 1: the folder came from /D=
Var ModeAll       ; the mode page's two choices
Var ModeMe
Var Other         ; Tarvello's folder in another install, to remove first
Var OtherFlags    ; its uninstaller's mode (" /ALLUSERS" or nothing)
Var OtherRoot     ; HKCU or HKLM: where it is registered

!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
Page custom ModePage ModePageLeave
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE FolderLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"
; The buttons are named in the system's language: the texts do not name them.
LangString ^FileError_NoIgnore ${LANG_FRENCH} "Le fichier$\r$\n$\t$0$\r$\nn'a pas pu être écrit. S'il est ouvert (Tarvello lancé entre-temps, par exemple), fermez-le et réessayez ; sinon l'installation s'arrête, incomplète."

; Waits until no Tarvello runs: each program holds a named mutex while it
; runs. Silent, it ends at once with status 2.
!macro WaitUntilClosed
  retry:
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Local\TarvelloRunning") p .r0'
    ${If} $0 P<> 0
      System::Call 'kernel32::CloseHandle(p r0)'
      IfSilent 0 +3
        SetErrorLevel 2
        Quit
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "Tarvello est ouvert. Fermez-le pour continuer." IDRETRY retry
      SetErrorLevel 2
      Quit
    ${EndIf}
!macroend

; The mode: $AllUsers from /ALLUSERS and /CURRENTUSER, and whether the
; process may install for all users; the shell folders and the registry
; root (SHCTX) follow it.
!macro ReadMode UN
  UserInfo::GetAccountType
  Pop $0
  StrCpy $Admin 0
  StrCmp $0 "Admin" 0 +2
    StrCpy $Admin 1
  StrCpy $AllUsers 0
  ${${UN}GetParameters} $1
  ClearErrors
  ${${UN}GetOptions} $1 "/ALLUSERS" $2
  IfErrors +2
    StrCpy $AllUsers 1
!macroend

; Asks for administrator rights when they are needed and missing: run again
; elevated, or, silent, status 740.
!macro NeedAdmin PARAMETERS
  ${If} $AllUsers == 1
  ${AndIf} $Admin != 1
    IfSilent 0 +3
      SetErrorLevel 740
      Quit
    ExecShellWait "runas" "$EXEPATH" '${PARAMETERS}'
    Quit
  ${EndIf}
!macroend

Function SetMode
  ${If} $AllUsers == 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  ${If} $GivenFolder != 1
    ReadRegStr $0 SHCTX "${SETTINGS_KEY}" "InstallDir"
    ${If} $0 != ""
      StrCpy $INSTDIR $0
    ${ElseIf} $AllUsers == 1
      StrCpy $INSTDIR "$PROGRAMFILES64\Tarvello"
    ${Else}
      StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Tarvello"
    ${EndIf}
  ${EndIf}
FunctionEnd

; $R0: one of Tarvello's file names that the folder holds and that is not
; Tarvello's, or nothing. A folder where Tarvello is installed holds only its
; own under those names.
Function FolderClash
  StrCpy $R0 ""
  ReadRegStr $0 SHCTX "${SETTINGS_KEY}" "InstallDir"
  StrCmp $0 $INSTDIR same
  ReadRegStr $0 HKCU "${SETTINGS_KEY}" "InstallDir"
  StrCmp $0 $INSTDIR same
  !insertmacro FileLeft
  IfFileExists "$INSTDIR\uninstall.exe" 0 +2
    StrCpy $R0 "uninstall.exe"
  same:
FunctionEnd

Function .onInit
  !insertmacro WaitUntilClosed
  !insertmacro ReadMode ""
  StrCpy $GivenFolder 0
  StrCmp $INSTDIR "" +2
    StrCpy $GivenFolder 1
  ${GetParameters} $1
  !insertmacro NeedAdmin "$1"
  Call SetMode
  IfSilent 0 done
    Call FolderCharacters
    StrCmp $R1 "" +3
      SetErrorLevel 3
      Quit
    Call FolderClash
    StrCmp $R0 "" done
      SetErrorLevel 3
      Quit
  done:
FunctionEnd

; For whom: shown to everyone; all users asks for administrator rights.
Function ModePage
  ${If} ${Silent}
  ${OrIf} $GivenFolder == 1
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "Pour qui installer Tarvello ?" \
    "Tarvello peut être installé pour vous seul, ou pour tous les utilisateurs de cet ordinateur."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateRadioButton} 0 10u 100% 12u "Pour moi seulement (dans mon dossier, sans droits d'administrateur)"
  Pop $ModeMe
  ${NSD_CreateRadioButton} 0 30u 100% 12u "Pour tous les utilisateurs (dans Program Files, avec les droits d'administrateur)"
  Pop $ModeAll
  ${If} $AllUsers == 1
    ${NSD_Check} $ModeAll
  ${Else}
    ${NSD_Check} $ModeMe
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function ModePageLeave
  ${NSD_GetState} $ModeAll $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $AllUsers 1
  ${Else}
    StrCpy $AllUsers 0
  ${EndIf}
  ; Elevated, the installer starts again at this choice made.
  !insertmacro NeedAdmin "/ALLUSERS"
  Call SetMode
FunctionEnd

; $R1: a character of the folder's name that the quiet uninstall's command
; line cannot carry (cmd reads it), or nothing.
Function FolderCharacters
  StrCpy $R1 ""
  StrCpy $1 0
  loop:
    StrCpy $2 $INSTDIR 1 $1
    StrCmp $2 "" done
    ${If} $2 == "&"
    ${OrIf} $2 == "^"
    ${OrIf} $2 == "%"
    ${OrIf} $2 == "!"
    ${OrIf} $2 == "("
    ${OrIf} $2 == ")"
    ${OrIf} $2 == '"'
      StrCpy $R1 $2
      Goto done
    ${EndIf}
    IntOp $1 $1 + 1
    Goto loop
  done:
FunctionEnd

Function FolderLeave
  Call FolderCharacters
  StrCmp $R1 "" +3
    MessageBox MB_OK|MB_ICONEXCLAMATION "Le nom du dossier ne peut pas contenir le caractère $R1. Choisissez un autre dossier."
    Abort
  Call FolderClash
  StrCmp $R0 "" +3
    MessageBox MB_OK|MB_ICONEXCLAMATION "Le dossier $INSTDIR contient déjà un fichier $R0 qui n'est pas de Tarvello. Choisissez un autre dossier, ou un dossier vide."
    Abort
  Call FindOther
  ${If} $Other != ""
  ${AndIf} $Other != $INSTDIR
    MessageBox MB_YESNO|MB_ICONQUESTION "Tarvello est déjà installé dans $Other. Il en sera retiré, pour être installé dans $INSTDIR. Continuer ?" IDYES +2
      Abort
  ${EndIf}
FunctionEnd

; $Other: the folder of the install this one replaces, or nothing: the one
; registered for the same users, or, for all users, the user's own.
Function FindOther
  StrCpy $Other ""
  StrCpy $OtherFlags ""
  StrCpy $OtherRoot ""
  ReadRegStr $0 SHCTX "${SETTINGS_KEY}" "InstallDir"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\uninstall.exe"
    StrCpy $Other $0
    ${If} $AllUsers == 1
      StrCpy $OtherFlags " /ALLUSERS"
      StrCpy $OtherRoot HKLM
    ${Else}
      StrCpy $OtherRoot HKCU
    ${EndIf}
    Return
  ${EndIf}
  ${If} $AllUsers == 1
    ReadRegStr $0 HKCU "${SETTINGS_KEY}" "InstallDir"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\uninstall.exe"
      StrCpy $Other $0
      StrCpy $OtherRoot HKCU
    ${EndIf}
  ${EndIf}
FunctionEnd

; Removes the install FindOther found, by its own uninstaller, run in place
; and waited for; then the uninstaller itself, and its folder if it is not
; this install's and is empty. Stops the install if any of its files stay.
Function RemoveOther
  Call FindOther
  StrCmp $Other "" done
  DetailPrint "Retrait de Tarvello de $Other"
  ClearErrors
  ExecWait '"$Other\uninstall.exe" /S$OtherFlags _?=$Other' $0
  ${If} ${Errors}
  ${OrIf} $0 != 0
    StrCpy $R0 "Tarvello n'a pas pu être retiré de $Other (état $0) ; rien n'a été installé."
    Goto failed
  ${EndIf}
  Delete "$Other\uninstall.exe"
  ${If} ${FileExists} "$Other\uninstall.exe"
    StrCpy $R0 "$Other\uninstall.exe n'a pas pu être supprimé ; rien n'a été installé."
    Goto failed
  ${EndIf}
  ${If} $Other != $INSTDIR
    RMDir "$Other"
  ${EndIf}
  ; Another install's entry goes with it (an older uninstaller may not
  ; have removed it).
  ${If} $OtherRoot == HKCU
  ${AndIf} $AllUsers == 1
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "${SETTINGS_KEY}"
  ${EndIf}
  Goto done
  failed:
    DetailPrint $R0
    IfSilent +2
      MessageBox MB_OK|MB_ICONSTOP $R0
    Abort
  done:
FunctionEnd

; Stopped part way: said by the status.
Function .onInstFailed
  SetErrorLevel 4
FunctionEnd

Section "Tarvello"
  ; Tarvello may have been started since the first page.
  !insertmacro WaitUntilClosed
  Call RemoveOther
  ; Registered before its files are copied: an install that stops part
  ; way can be uninstalled.
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ${If} $AllUsers == 1
    StrCpy $1 " /ALLUSERS"
  ${Else}
    StrCpy $1 ""
  ${EndIf}
  WriteRegStr SHCTX "${SETTINGS_KEY}" "InstallDir" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Tarvello"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Tarvello developers"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tarvello.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"$1'
  ; The quiet uninstall must end when it has done, with its status: run
  ; as is, the uninstaller would copy itself away, start the copy and
  ; return 0 at once. Run in place (_?=, which takes the rest of its command
  ; line as the folder, unquoted), it removes all but itself; then the
  ; command deletes it and the folder, and says 3 if it could not. cmd runs
  ; it itself, and waits (it waits for a window program under /c): its
  ; command line goes as written, where start would join the folder's
  ; words by single spaces.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
    '"$SYSDIR\cmd.exe" /d /v:on /s /c ""$INSTDIR\uninstall.exe" /S$1 _?=$INSTDIR& if !errorlevel! neq 0 (exit /b !errorlevel!) else (del /f /q "$INSTDIR\uninstall.exe" & rmdir "$INSTDIR" 2>nul & if exist "$INSTDIR\uninstall.exe" (exit /b 3) else (exit /b 0))"'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size of Tarvello's own files, in KiB: the package's and the uninstaller.
  ${GetSize} "$INSTDIR" "/M=uninstall.exe /S=0K /G=0" $0 $2 $3
  IntOp $0 $0 + ${FILES_KIB}
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
  !insertmacro InstallFiles
  CreateShortcut "$SMPROGRAMS\Tarvello.lnk" "$INSTDIR\tarvello.exe"
SectionEnd

Function un.onInit
  !insertmacro WaitUntilClosed
  !insertmacro ReadMode "un."
  ${un.GetParameters} $1
  !insertmacro NeedAdmin "$1"
  ${If} $AllUsers == 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  ; A folder given wrong (a command that split it) holds no uninstaller:
  ; nothing is removed, and the entry stays.
  ${IfNot} ${FileExists} "$INSTDIR\uninstall.exe"
    SetErrorLevel 3
    IfSilent +2
      MessageBox MB_OK|MB_ICONSTOP "Tarvello n'est pas installé dans $INSTDIR : rien n'a été désinstallé."
    Quit
  ${EndIf}
FunctionEnd

Section "Uninstall"
  ; The entry and the Start-menu entry are this install's only if it is
  ; the one registered: an install replaced, or left over, keeps its hands
  ; off the other's.
  ReadRegStr $R1 SHCTX "${SETTINGS_KEY}" "InstallDir"
  ${If} $R1 == $INSTDIR
  ${OrIf} $R1 == ""
    Delete "$SMPROGRAMS\Tarvello.lnk"
  ${EndIf}
  !insertmacro RemoveFiles
  ; Run in place (the quiet uninstall), a running program cannot delete
  ; itself: the command that ran it deletes it, and the folder, after.
  ${If} $EXEDIR != $INSTDIR
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
  ${EndIf}
  StrCpy $R0 ""
  !insertmacro FileLeft
  ${If} $EXEDIR != $INSTDIR
    IfFileExists "$INSTDIR\uninstall.exe" 0 +2
      StrCpy $R0 "uninstall.exe"
  ${EndIf}
  ${If} $R0 != ""
    SetErrorLevel 3
    IfSilent +2
      MessageBox MB_OK|MB_ICONEXCLAMATION "Tarvello n'a pu être désinstallé qu'en partie : $INSTDIR\$R0 n'a pas pu être supprimé. Fermez le programme qui l'utilise, puis recommencez."
  ${ElseIf} $R1 == $INSTDIR
  ${OrIf} $R1 == ""
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    DeleteRegKey SHCTX "${SETTINGS_KEY}"
  ${EndIf}
SectionEnd
