; The per-user installer of Pinwick. It needs no administrator rights: the
; program goes into the user's own programs folder, where the note file
; beside the executable stays writable.
;
; Defined by the build (packaging/CMakeLists.txt):
;   PW_VERSION  the version, "2.1"
;   PW_FILES    the folder that holds pinwick.exe, pwhelp.txt and license.txt
;   PW_ICON     the program's icon
;   PW_OUTPUT   the installer to write

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "nsDialogs.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pinwick"

Name "Pinwick ${PW_VERSION}"
OutFile "${PW_OUTPUT}"
InstallDir "$LOCALAPPDATA\Programs\Pinwick"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails nevershow
BrandingText "Pinwick ${PW_VERSION}"
ShowUninstDetails nevershow

VIProductVersion "${PW_VERSION}.0.0"
VIAddVersionKey "ProductName" "Pinwick"
VIAddVersionKey "ProductVersion" "${PW_VERSION}"
VIAddVersionKey "FileVersion" "${PW_VERSION}"
VIAddVersionKey "FileDescription" "Pinwick ${PW_VERSION} Setup"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2026 the Pinwick developers"

!define MUI_ICON "${PW_ICON}"
!define MUI_UNICON "${PW_ICON}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "This will install Pinwick ${PW_VERSION}, small notes and reminders that live in the notification area, for you alone.$\r$\n$\r$\nNo administrator rights are needed. If Pinwick is installed already, it is brought up to date and your notes are kept.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${PW_FILES}/license.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\pinwick.exe"
!define MUI_FINISHPAGE_RUN_TEXT "&Start Pinwick now"
!define MUI_FINISHPAGE_TEXT_LARGE
; What the user meets at the next start: set by the section, which sees
; whether a note file is there already.
Var notesText
!define MUI_FINISHPAGE_TEXT "Pinwick has been installed for you, with a shortcut in the Start menu. It runs in the notification area.$\r$\n$\r$\n$notesText"
!insertmacro MUI_PAGE_FINISH

UninstPage custom un.notesPage un.notesPageLeave
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; A running Pinwick holds its executable and would write its note file after
; we are done, so it has to be ended first. It is found the way it finds
; itself: by its single-instance mutex, which it holds from its first moment
; (also while its first start asks its question), or by its main window
; (class "xWindowClass", caption "Pinwick").
!define INSTANCE_MUTEX "Pinwick.OneInstance"
!define SYNCHRONIZE 0x00100000
!macro WAIT_UNTIL_PINWICK_ENDS
  ${Do}
    System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${INSTANCE_MUTEX}") p.r0'
    ${If} $0 != 0
      System::Call 'kernel32::CloseHandle(p r0)'
    ${Else}
      FindWindow $0 "xWindowClass" "Pinwick"
    ${EndIf}
    ${If} $0 == 0
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "Pinwick is running. Please end it (Exit in its notification-area menu), then choose Retry." \
      /SD IDCANCEL IDRETRY retry
    SetErrorLevel 3
    Quit
    retry:
  ${Loop}
!macroend

Function .onInit
  !insertmacro WAIT_UNTIL_PINWICK_ENDS
FunctionEnd

Section "Pinwick"
  ${If} ${FileExists} "$INSTDIR\pinwick.dat"
    StrCpy $notesText "Your notes are kept: Pinwick starts on them."
  ${Else}
    StrCpy $notesText "Its very first start makes a new note file for your notes."
  ${EndIf}
  SetOutPath "$INSTDIR"
  ; The note files (pinwick.dat, pwbackup.dat, pwdamaged.dat) are the
  ; user's: an upgrade leaves them alone.
  File "${PW_FILES}/pinwick.exe"
  File "${PW_FILES}/pwhelp.txt"
  File "${PW_FILES}/license.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\Pinwick.lnk" "$INSTDIR\pinwick.exe" "" "$INSTDIR\pinwick.exe" 0 SW_SHOWNORMAL "" "Notes and reminders"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Pinwick"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${PW_VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Pinwick developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pinwick.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Var removeNotesBox
Var removeNotes

Function un.onInit
  !insertmacro WAIT_UNTIL_PINWICK_ENDS
  StrCpy $removeNotes ${BST_UNCHECKED}
FunctionEnd

Function un.notesPage
  !insertmacro MUI_HEADER_TEXT "Your notes" "Keep your notes or remove them as well."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 60u "Your notes are in pinwick.dat, with the backups pwbackup.dat and pwdamaged.dat, in this folder:$\r$\n$\r$\n$INSTDIR$\r$\n$\r$\nThey stay there, for a later installation to use, unless you tick the box below."
  Pop $0
  ${NSD_CreateCheckbox} 0 70u 100% 12u "&Remove my notes as well"
  Pop $removeNotesBox
  ${NSD_SetState} $removeNotesBox $removeNotes
  nsDialogs::Show
FunctionEnd

Function un.notesPageLeave
  ${NSD_GetState} $removeNotesBox $removeNotes
FunctionEnd

; Removes the copy of the note file that a save writes in the user's
; temporary folder when it can make none beside the note file, and keeps
; there when it broke off. Windows names it from a hash of the note file's
; path as the program has it (its bytes in the ANSI code page, A to Z taken
; as a to z), so it is named here by the same call.
; In: the note file's path on the stack.
Function un.removeCopyElsewhere
  Exch $0
  Push $1
  Push $2
  Push $3
  Push $4
  System::Call 'kernel32::WideCharToMultiByte(i 0, i 0, w r0, i -1, p 0, i 0, p 0, p 0) i.r1'
  System::Alloc $1
  Pop $2
  System::Call 'kernel32::WideCharToMultiByte(i 0, i 0, w r0, i -1, p r2, i r1, p 0, p 0)'
  ; FNV-1a over the bytes in 32 bits, folded to 16.
  StrCpy $0 0x811C9DC5
  StrCpy $3 $2
  ${Do}
    System::Call '*$3(&i1 .r4)'
    IntOp $4 $4 & 0xFF
    ${If} $4 = 0
      ${Break}
    ${EndIf}
    ${If} $4 >= 65
    ${AndIf} $4 <= 90
      IntOp $4 $4 + 32
    ${EndIf}
    IntOp $0 $0 ^ $4
    IntOp $0 $0 * 16777619
    IntOp $3 $3 + 1
  ${Loop}
  System::Free $2
  IntOp $1 $0 >> 16
  IntOp $0 $0 ^ $1
  IntOp $0 $0 & 0xFFFF
  IntOp $0 $0 | 1
  System::Call 'kernel32::GetTempPathW(i ${NSIS_MAX_STRLEN}, w .r1) i.r3'
  ${If} $3 <> 0
    System::Call 'kernel32::GetTempFileNameW(w r1, w "pw", i r0, w .r2) i.r3'
    ${If} $3 <> 0
      Delete "$2"
    ${EndIf}
  ${EndIf}
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

Section "Uninstall"
  Delete "$INSTDIR\pinwick.exe"
  Delete "$INSTDIR\pwhelp.txt"
  Delete "$INSTDIR\license.txt"
  Delete "$INSTDIR\uninstall.exe"
  Delete "$SMPROGRAMS\Pinwick.lnk"
  ; The shortcut Pinwick keeps in the Startup folder while its option to
  ; start automatically is on.
  Delete "$SMSTARTUP\Pinwick.lnk"
  ${If} $removeNotes == ${BST_CHECKED}
    Delete "$INSTDIR\pinwick.dat"
    Delete "$INSTDIR\pwbackup.dat"
    Delete "$INSTDIR\pwdamaged.dat"
    ; The copies a save or a start writes first and keeps when it broke
    ; off: beside the note files, and the note file's in the temporary
    ; folder, named from its path as the program has it when started from
    ; the shortcuts, which name this folder as it is written here.
    Delete "$INSTDIR\pinwick.da~"
    Delete "$INSTDIR\pwbackup.da~"
    Delete "$INSTDIR\pwdamaged.da~"
    ; For a note file in a folder of the user's choice, kept there: the
    ; settings file that names it, and the copies of it as last written
    ; here and as last had from elsewhere, with theirs on their way.
    Delete "$INSTDIR\pinwick.ini"
    Delete "$INSTDIR\pwlast.dat"
    Delete "$INSTDIR\pwlast.da~"
    Delete "$INSTDIR\pwbase.dat"
    Delete "$INSTDIR\pwbase.da~"
    Delete "$INSTDIR\pwbase.dat~"
    Delete "$INSTDIR\pwbase.dat_"
    Push "$INSTDIR\pinwick.dat"
    Call un.removeCopyElsewhere
  ${EndIf}
  ; Gone only when empty: kept notes keep the folder.
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
