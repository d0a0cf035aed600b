; The Windows installer of Zelmora, made by scripts/windows.sh:
;   makensis -DVERSIONE=x.y.z -DPACCO=<folder to install> -DUSCITA=<setup.exe> zelmora.nsi
; Per user, without administrator rights: the program under the user's local programs
; folder, its Start-menu entry, an optional desktop shortcut, an uninstaller that leaves
; the user's data (%APPDATA%) where they are.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"

Name "Zelmora ${VERSIONE}"
OutFile "${USCITA}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Zelmora"
InstallDirRegKey HKCU "Software\Zelmora" "Cartella"
BrandingText "Zelmora ${VERSIONE}"

!define CHIAVE_DISINSTALLA "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zelmora"

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\zelmora.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Italian"

Section "Zelmora" SezioneProgramma
  SectionIn RO
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File /r "${PACCO}\*.*"
  WriteUninstaller "$INSTDIR\Disinstalla.exe"
  CreateDirectory "$SMPROGRAMS\Zelmora"
  CreateShortcut "$SMPROGRAMS\Zelmora\Zelmora.lnk" "$INSTDIR\zelmora.exe"
  CreateShortcut "$SMPROGRAMS\Zelmora\Guida di Zelmora.lnk" "$INSTDIR\guida\GUIDA.md"
  CreateShortcut "$SMPROGRAMS\Zelmora\Disinstalla Zelmora.lnk" "$INSTDIR\Disinstalla.exe"
  WriteRegStr HKCU "Software\Zelmora" "Cartella" "$INSTDIR"
  WriteRegStr HKCU "${CHIAVE_DISINSTALLA}" "DisplayName" "Zelmora"
  WriteRegStr HKCU "${CHIAVE_DISINSTALLA}" "DisplayVersion" "${VERSIONE}"
  WriteRegStr HKCU "${CHIAVE_DISINSTALLA}" "Publisher" "Zelmora"
  WriteRegStr HKCU "${CHIAVE_DISINSTALLA}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${CHIAVE_DISINSTALLA}" "DisplayIcon" "$INSTDIR\zelmora.exe"
  WriteRegStr HKCU "${CHIAVE_DISINSTALLA}" "UninstallString" '"$INSTDIR\Disinstalla.exe"'
  WriteRegStr HKCU "${CHIAVE_DISINSTALLA}" "QuietUninstallString" '"$INSTDIR\Disinstalla.exe" /S'
  WriteRegDWORD HKCU "${CHIAVE_DISINSTALLA}" "NoModify" 1
  WriteRegDWORD HKCU "${CHIAVE_DISINSTALLA}" "NoRepair" 1
SectionEnd

Section /o "Collegamento sul desktop" SezioneDesktop
  SetShellVarContext current
  CreateShortcut "$DESKTOP\Zelmora.lnk" "$INSTDIR\zelmora.exe"
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SezioneProgramma} "Il programma, le librerie Qt e la guida."
  !insertmacro MUI_DESCRIPTION_TEXT ${SezioneDesktop} "Un collegamento a Zelmora sul desktop."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; Only what the installer put there: the data folder of the user is not touched.
Section "Uninstall"
  SetShellVarContext current
  Delete "$DESKTOP\Zelmora.lnk"
  RMDir /r "$SMPROGRAMS\Zelmora"
  RMDir /r "$INSTDIR\platforms"
  RMDir /r "$INSTDIR\styles"
  RMDir /r "$INSTDIR\imageformats"
  RMDir /r "$INSTDIR\translations"
  RMDir /r "$INSTDIR\guida"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\zelmora.exe"
  Delete "$INSTDIR\zelmora.ico"
  Delete "$INSTDIR\qt.conf"
  Delete "$INSTDIR\Disinstalla.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${CHIAVE_DISINSTALLA}"
  DeleteRegKey HKCU "Software\Zelmora"
SectionEnd
