; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer, made by scripts/windows/build.sh:
;   makensis -INPUTCHARSET UTF8 -DSTAGE=<installed tree> -DOUTFILE=<setup.exe> -DVERSION=<x.y>
;            -DICON=<piyomoji.ico> piyomoji.nsi
; It installs for every user of the computer under Program Files; /S installs silently,
; /D=<folder> (last on the command line) chooses the folder.
; The children's records live in each user's %LOCALAPPDATA%\piyomoji, which neither an update
; nor the uninstaller touches.
; A 64-bit installer, for the 64-bit game: it runs where the game runs, and on a Wine without
; 32-bit support.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!define APP_NAME "ぴよもじ２"
!define APP_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\piyomoji"

Name "${APP_NAME}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\piyomoji"
InstallDirRegKey HKLM "${APP_KEY}" "InstallLocation"
RequestExecutionLevel admin
Icon "${ICON}"
UninstallIcon "${ICON}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1041 "ProductName" "${APP_NAME}"
VIAddVersionKey /LANG=1041 "CompanyName" "kotopiapri"
VIAddVersionKey /LANG=1041 "FileDescription" "${APP_NAME} セットアップ"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "LegalCopyright" "GPL-3.0-or-later"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\bin\piyomoji.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

Function .onInit
    SetShellVarContext all
    SetRegView 64
FunctionEnd

Function un.onInit
    SetShellVarContext all
    SetRegView 64
FunctionEnd

Section
    ; An update over an earlier installation replaces the program's own files: what was
    ; shipped before and is gone now goes with the old tree.
    IfFileExists "$INSTDIR\uninstall.exe" 0 fresh
        RMDir /r "$INSTDIR\bin"
        RMDir /r "$INSTDIR\share"
        RMDir /r "$INSTDIR\translations"
    fresh:
    SetOutPath "$INSTDIR"
    File /r "${STAGE}/*"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    SetOutPath "$INSTDIR\bin"
    CreateShortcut "$SMPROGRAMS\${APP_NAME}.lnk" "$INSTDIR\bin\piyomoji.exe" "" \
        "$INSTDIR\bin\piyomoji.exe" 0

    WriteRegStr HKLM "${APP_KEY}" "DisplayName" "${APP_NAME}"
    WriteRegStr HKLM "${APP_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${APP_KEY}" "Publisher" "kotopiapri"
    WriteRegStr HKLM "${APP_KEY}" "DisplayIcon" "$INSTDIR\bin\piyomoji.exe,0"
    WriteRegStr HKLM "${APP_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${APP_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${APP_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${APP_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${APP_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${APP_NAME}.lnk"
    RMDir /r "$INSTDIR\bin"
    RMDir /r "$INSTDIR\share"
    RMDir /r "$INSTDIR\translations"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${APP_KEY}"
SectionEnd
