; The installer of the Windows programs: a 64-bit Unicode NSIS installer.
;
;   makensis -DBUILD_DIR=<folder with the programs> -DICON=<vemra.ico>
;            -DOUT_FILE=<setup.exe> [-DWINDOW_PROGRAM] Vemra_r.nsi
;
; BUILD_DIR also holds LICENSE.txt (the program's licence, shown on the
; licence page) and THIRD-PARTY-NOTICES.txt; both are installed beside the
; programs.
;
; It installs the programs into Program Files, creates the folder for the
; user's files in Documents and two shortcuts that start the window program
; there (the program works in its current folder): one in the Start menu and
; one on the desktop, on which an object's folder can be dropped (Explorer
; then passes the folder, and the program starts in it). The uninstaller
; removes the programs and the shortcuts, never the user's files.

Unicode true
Target amd64-unicode

!include MUI2.nsh

!define PRODUCT "Vemra_r"
!define VERSION "5.2"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; The folder for the user's files, in Documents.
!define USER_FOLDER "$DOCUMENTS\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUT_FILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_LICENSE "${BUILD_DIR}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; No copyright text is set: no warning for its absence.
!pragma warning disable 9100
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка ${PRODUCT} ${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"

Function .onInit
    SetRegView 64
FunctionEnd

Function un.onInit
    SetRegView 64
FunctionEnd

Section "Install"
    SetOutPath "$INSTDIR"
!ifdef WINDOW_PROGRAM
    File "${BUILD_DIR}\Vemra_r.exe"
!endif
    File "${BUILD_DIR}\vemra-cli.exe"
    File "${BUILD_DIR}\LICENSE.txt"
    File "${BUILD_DIR}\THIRD-PARTY-NOTICES.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The user's folder; the shortcut's working folder is the output path.
    CreateDirectory "${USER_FOLDER}"
    SetOutPath "${USER_FOLDER}"
!ifdef WINDOW_PROGRAM
    CreateDirectory "$SMPROGRAMS\${PRODUCT}"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\Vemra_r.exe" "" \
        "$INSTDIR\Vemra_r.exe" 0
    ; No arguments of its own: a folder dropped on it is the one argument.
    CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\Vemra_r.exe" "" "$INSTDIR\Vemra_r.exe" 0
!endif

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vemra-cli.exe"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there: the user's folder and its files stay.
Section "Uninstall"
    Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
    RMDir "$SMPROGRAMS\${PRODUCT}"
    Delete "$DESKTOP\${PRODUCT}.lnk"
    Delete "$INSTDIR\Vemra_r.exe"
    Delete "$INSTDIR\vemra-cli.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
