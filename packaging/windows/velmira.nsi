; The Windows installer: velmira.exe for the player alone (the default, no administrator
; needed) or for everyone on the computer, a Start-menu entry and an uninstaller. Uninstalling
; leaves the player's best score and settings in the registry.
; makensis -DVERSION=1.0.0 -DURL=<web page> -DSTAGE=<folder with the files> -DICON=<.ico>
;          -DOUTFILE=<installer> velmira.nsi
; 64-bit, like the game: a Windows without 32-bit support runs it too.
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCT "Velmira"
!define PUBLISHER "Korvan-Games"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmira"
; A running game is found by its window's class, and told apart by its program's file.
!define WINDOW_CLASS "Velmira"

; The install mode page offers "only for me" (a folder in the player's profile, entries under
; HKEY_CURRENT_USER) and "for anyone" (Program Files, HKEY_LOCAL_MACHINE, an administrator);
; /CurrentUser or /AllUsers on the command line choose without it. The uninstaller is told
; its mode in the command the programs list runs.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PUBLISHER}\${PRODUCT}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!include "MultiUser.nsh"
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "WinMessages.nsh"
!include "x64.nsh"

Name "${PRODUCT}"
OutFile "${OUTFILE}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "(c) 2026 Korvan-Games"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\velmira.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start ${PRODUCT} now"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

LangString RunningGame ${LANG_ENGLISH} "${PRODUCT} is running. Choose OK to close it (your best score and settings are kept) and go on."

; The file a path names, as "volume index" (empty when it cannot be opened): the same for
; every spelling of its path, through a subst drive, a junction or a short name alike.
!macro FILE_IDENTITY UN
  Function ${UN}FileIdentity
    Exch $0
    Push $1
    Push $2
    Push $3
    Push $4
    Push $5
    ; FILE_READ_ATTRIBUTES, shared every way: a running program's file opens too.
    System::Call 'kernel32::CreateFileW(w r0, i 0x80, i 7, p 0, i 3, i 0, p 0) p .r1'
    StrCpy $0 ""
    ${If} $1 P<> -1
      ; BY_HANDLE_FILE_INFORMATION, 13 DWORDs: the volume's serial is the 8th, the file's index
      ; the last two.
      System::Call '*(i, i, i, i, i, i, i, i, i, i, i, i, i) p .r2'
      System::Call 'kernel32::GetFileInformationByHandle(p r1, p r2) i .r3'
      ${If} $3 <> 0
        System::Call '*$2(i, i, i, i, i, i, i, i .r3, i, i, i, i .r4, i .r5)'
        StrCpy $0 "$3 $4 $5"
      ${EndIf}
      System::Free $2
      System::Call 'kernel32::CloseHandle(p r1)'
    ${EndIf}
    Pop $5
    Pop $4
    Pop $3
    Pop $2
    Pop $1
    Exch $0
  FunctionEnd
!macroend
!insertmacro FILE_IDENTITY ""
!insertmacro FILE_IDENTITY "un."

; The installed program's file, taken before it is removed: a game still running from it is
; known after the removal too.
Var InstalledGame

; The window of the game run from this install folder, in $0, or 0: a copy run from the zip or
; installed in the other mode is another program, and is left alone.
!macro FIND_GAME UN
  Function ${UN}FindGame
    Push $1
    Push $2
    Push $3
    Push $4
    StrCpy $0 0
    ${If} $InstalledGame == ""
      Goto done
    ${EndIf}
    ${Do}
      FindWindow $0 "${WINDOW_CLASS}" "" 0 $0
      ${If} $0 = 0
        ${Break}
      ${EndIf}
      StrCpy $3 ""
      System::Call 'user32::GetWindowThreadProcessId(p r0, *i 0 r1)'
      ; PROCESS_QUERY_LIMITED_INFORMATION
      System::Call 'kernel32::OpenProcess(i 0x1000, i 0, i r1) p .r2'
      ${If} $2 P<> 0
        System::Call 'kernel32::QueryFullProcessImageNameW(p r2, i 0, w .r3, *i ${NSIS_MAX_STRLEN}) i .r4'
        System::Call 'kernel32::CloseHandle(p r2)'
        ${If} $4 = 0
          StrCpy $3 ""
        ${EndIf}
      ${EndIf}
      ${If} $3 != ""
        Push $3
        Call ${UN}FileIdentity
        Pop $3
        ${If} $3 == $InstalledGame
          ${Break}
        ${EndIf}
      ${EndIf}
    ${Loop}
  done:
    Pop $4
    Pop $3
    Pop $2
    Pop $1
  FunctionEnd
!macroend
!insertmacro FIND_GAME ""
!insertmacro FIND_GAME "un."

; A running game holds velmira.exe open. With the player's leave (a silent run takes it as
; given) it is closed as its close box closes it, which stores its settings, and then
; velmira.exe is removed, waiting some seconds for the game to end. Sets the error flag when
; the game or its program stays.
!macro REMOVE_PROGRAM UN
  Function ${UN}RemoveProgram
    Push "$INSTDIR\velmira.exe"
    Call ${UN}FileIdentity
    Pop $InstalledGame
    Call ${UN}FindGame
    ${If} $0 <> 0
      MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "$(RunningGame)" /SD IDOK IDOK close
      SetErrors
      Return
    close:
      DetailPrint "Closing the running ${PRODUCT}"
      SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
    ${EndIf}
    ${For} $1 1 100
      ClearErrors
      Delete "$INSTDIR\velmira.exe"
      ${IfNot} ${Errors}
        Call ${UN}FindGame
        ${If} $0 = 0
          Return
        ${EndIf}
      ${EndIf}
      Sleep 100
    ${Next}
    SetErrors
  FunctionEnd
!macroend
!insertmacro REMOVE_PROGRAM ""
!insertmacro REMOVE_PROGRAM "un."

Function .onInit
  SetRegView 64
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  SetRegView 64
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Velmira"
  SetOutPath "$INSTDIR"
  Call RemoveProgram
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} is still running; close it and install again." /SD IDOK
    Abort
  ${EndIf}
  File "${STAGE}\velmira.exe"
  File "${STAGE}\README.txt"
  File "${STAGE}\CREDITS.txt"
  File "${STAGE}\LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\velmira.exe"
  ; SHCTX: HKEY_CURRENT_USER for the player alone, HKEY_LOCAL_MACHINE for anyone.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velmira.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${URL}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "HelpLink" "${URL}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" \
    '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
    '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; The player's values under HKEY_CURRENT_USER\Software\Korvan-Games\Velmira stay: a
; reinstall finds the best score where it was. Nothing is removed while the game cannot be:
; the uninstaller and its entry stay for another try.
Section "Uninstall"
  Call un.RemoveProgram
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} is still running; close it and uninstall again." /SD IDOK
    Abort
  ${EndIf}
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\CREDITS.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The publisher's folder goes with its last game; a folder of the player's choosing stays.
  ${GetParent} "$INSTDIR" $0
  ${GetFileName} $0 $1
  ${If} $1 == "${PUBLISHER}"
    RMDir $0
  ${EndIf}
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
