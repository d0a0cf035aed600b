#!/bin/bash
# Builds Zelmora for 64-bit Windows on Debian 12, with packages only from Debian:
# the mingw-w64 cross compilers, Qt 6.4.2 built from Debian's own qt6-base source
# (once, into a cache outside the work tree), GoogleTest from /usr/src/googletest,
# zlib's minizip from Debian's zlib source, and an NSIS installer.
#
#   ./scripts/windows.sh            builds build-windows/Zelmora-<version>-setup.exe
#   ./scripts/windows.sh --test     also runs the tests under wine64
#   ./scripts/windows.sh --solo-qt  only prepares the cached libraries
#   ZELMORA_TEST_WINE=REGEX ./scripts/windows.sh --test   only the tests matching REGEX
#
# The cache (ZELMORA_MINGW_CACHE, default ~/.cache/zelmora/mingw) holds each
# library in a folder named after its version, with a stamp of the versions and
# options it was built with: a second run reuses it while the stamp matches.
# The first run builds Qt: about an hour of a two-core machine.
set -euo pipefail

RADICE="$(cd "$(dirname "$0")/.." && pwd)"
CACHE="${ZELMORA_MINGW_CACHE:-$HOME/.cache/zelmora/mingw}"
TRIPLETTA=x86_64-w64-mingw32
TOOLCHAIN="$RADICE/cmake/mingw-w64-x86_64.cmake"
LAVORI="${ZELMORA_MINGW_LAVORI:-$(nproc 2>/dev/null || echo 2)}"
QT_VERSIONE=6.4.2

ESEGUI_TEST=0
SOLO_LIBRERIE=0
for a in "$@"; do
  case "$a" in
    --test) ESEGUI_TEST=1 ;;
    --solo-qt) SOLO_LIBRERIE=1 ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    *) echo "windows.sh: opzione sconosciuta: $a" >&2; exit 2 ;;
  esac
done

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi

passo() { echo "== $*"; }

# ---------------------------------------------------------------- packages
PACCHETTI="g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools \
  libz-mingw-w64-dev binutils-mingw-w64-x86-64 wine64 nsis dpkg-dev xz-utils \
  cmake ninja-build qt6-base-dev qt6-base-dev-tools googletest \
  fonts-liberation2 xvfb xauth qt6-translations-l10n x11-utils xdotool imagemagick"

installa_pacchetti() {
  local mancanti="" p
  for p in $PACCHETTI; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      mancanti="$mancanti $p"
    fi
  done
  # Qt and zlib come as Debian source packages: apt-get source needs a deb-src line
  # for the same suite as the host's binaries.
  local fonti=/etc/apt/sources.list.d/zelmora-sorgenti.sources
  local aggiorna=0
  if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    passo "aggiungo le fonti dei pacchetti sorgente di bookworm ($fonti)"
    printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm" \
      "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" \
      | $SUDO tee "$fonti" >/dev/null
    aggiorna=1
  fi
  if [ -n "$mancanti" ] || [ "$aggiorna" = 1 ]; then
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get -o DPkg::Lock::Timeout=900 update -q
  fi
  if [ -n "$mancanti" ]; then
    passo "installo i pacchetti mancanti:$mancanti"
    # shellcheck disable=SC2086
    $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends $mancanti
  fi
}

# Version of an installed Debian package (part of every stamp).
versione_pacchetto() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo assente; }

# Fetches a Debian source package into $CACHE/sorgenti/<name> and prints the folder
# holding its unpacked tree.
sorgente_debian() {
  local nome="$1" dir="$CACHE/sorgenti/$1"
  mkdir -p "$dir"
  if ! ls "$dir"/*.dsc >/dev/null 2>&1; then
    (cd "$dir" && apt-get source --download-only "$nome" >&2)
  fi
  local albero
  albero="$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1)"
  if [ -z "$albero" ]; then
    (cd "$dir" && dpkg-source --no-check -x ./*.dsc >&2)
    albero="$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1)"
  fi
  echo "$albero"
}

# ---------------------------------------------------------------- Qt
QT_OPZIONI=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_opengl=OFF -DINPUT_opengl=no
  -DFEATURE_direct2d=ON -DFEATURE_direct2d1_1=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_glib=OFF
  -DFEATURE_system_zlib=ON -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
)

QT_PREFISSO="$CACHE/qt-$QT_VERSIONE"

timbro_qt() {
  echo "qt6-base $QT_VERSIONE"
  echo "g++-mingw-w64-x86-64-posix $(versione_pacchetto g++-mingw-w64-x86-64-posix)"
  echo "libz-mingw-w64-dev $(versione_pacchetto libz-mingw-w64-dev)"
  echo "qt6-base-dev-tools $(versione_pacchetto qt6-base-dev-tools)"
  echo "toolchain $(sha256sum < "$TOOLCHAIN" | cut -c1-16)"
  printf '%s\n' "${QT_OPZIONI[@]}"
}

prepara_qt() {
  if [ -f "$QT_PREFISSO/.zelmora-timbro" ] && [ "$(cat "$QT_PREFISSO/.zelmora-timbro")" = "$(timbro_qt)" ]; then
    passo "Qt $QT_VERSIONE per Windows: riuso $QT_PREFISSO"
    return
  fi
  passo "Qt $QT_VERSIONE per Windows: scarico e compilo qt6-base (la prima volta, circa un'ora)"
  local albero
  albero="$(sorgente_debian qt6-base)"
  case "$albero" in *"$QT_VERSIONE"*) ;; *) echo "windows.sh: qt6-base non è $QT_VERSIONE: $albero" >&2; exit 1 ;; esac
  local costruzione="$CACHE/costruzione/qt-$QT_VERSIONE"
  rm -rf "$QT_PREFISSO"
  # A build stopped midway (the machine switched off, the script interrupted) goes on where
  # it stopped, as long as it was configured the same way.
  if [ ! -f "$costruzione/.zelmora-timbro" ] || [ "$(cat "$costruzione/.zelmora-timbro")" != "$(timbro_qt)" ]; then
    rm -rf "$costruzione"
    mkdir -p "$costruzione"
    cmake -S "$albero" -B "$costruzione" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_INSTALL_PREFIX="$QT_PREFISSO" \
      "${QT_OPZIONI[@]}"
    timbro_qt > "$costruzione/.zelmora-timbro"
  else
    passo "Qt $QT_VERSIONE: riprendo la compilazione interrotta in $costruzione"
  fi
  cmake --build "$costruzione" --parallel "$LAVORI"
  cmake --install "$costruzione"
  timbro_qt > "$QT_PREFISSO/.zelmora-timbro"
  rm -rf "$costruzione"
}


# ---------------------------------------------------------------- GoogleTest
GTEST_VERSIONE="$(versione_pacchetto googletest)"
GTEST_PREFISSO="$CACHE/googletest-${GTEST_VERSIONE%%-*}"

timbro_gtest() {
  echo "googletest $GTEST_VERSIONE"
  echo "g++-mingw-w64-x86-64-posix $(versione_pacchetto g++-mingw-w64-x86-64-posix)"
  echo "toolchain $(sha256sum < "$TOOLCHAIN" | cut -c1-16)"
}

prepara_gtest() {
  if [ -f "$GTEST_PREFISSO/.zelmora-timbro" ] && [ "$(cat "$GTEST_PREFISSO/.zelmora-timbro")" = "$(timbro_gtest)" ]; then
    passo "GoogleTest per Windows: riuso $GTEST_PREFISSO"
    return
  fi
  passo "GoogleTest per Windows: compilo /usr/src/googletest"
  local costruzione="$CACHE/costruzione/googletest"
  rm -rf "$costruzione" "$GTEST_PREFISSO"
  cmake -S /usr/src/googletest -B "$costruzione" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DCMAKE_INSTALL_PREFIX="$GTEST_PREFISSO" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  cmake --build "$costruzione" --parallel "$LAVORI"
  cmake --install "$costruzione"
  timbro_gtest > "$GTEST_PREFISSO/.zelmora-timbro"
  rm -rf "$costruzione"
}

# ---------------------------------------------------------------- minizip
# zlib's own contrib/minizip, from Debian's zlib source package: the zip containers of the
# spreadsheets (on Linux the same code comes as libminizip-dev).
MINIZIP_PREFISSO=""

prepara_minizip() {
  local albero versione
  albero="$(sorgente_debian zlib)"
  versione="$(basename "$albero" | sed 's/^zlib-//')"
  MINIZIP_PREFISSO="$CACHE/minizip-$versione"
  local timbro
  timbro="$(printf '%s\n' "minizip $versione" \
    "gcc-mingw-w64-x86-64-posix $(versione_pacchetto gcc-mingw-w64-x86-64-posix)" \
    "libz-mingw-w64-dev $(versione_pacchetto libz-mingw-w64-dev)" "-O2 ioapi zip unzip")"
  if [ -f "$MINIZIP_PREFISSO/.zelmora-timbro" ] && [ "$(cat "$MINIZIP_PREFISSO/.zelmora-timbro")" = "$timbro" ]; then
    passo "minizip per Windows: riuso $MINIZIP_PREFISSO"
    return
  fi
  passo "minizip per Windows: compilo zlib $versione contrib/minizip"
  local oggetti="$CACHE/costruzione/minizip"
  rm -rf "$oggetti" "$MINIZIP_PREFISSO"
  mkdir -p "$oggetti" "$MINIZIP_PREFISSO/lib" "$MINIZIP_PREFISSO/include/minizip"
  local f
  for f in ioapi zip unzip; do
    $TRIPLETTA-gcc-posix -O2 -DNOCRYPT -DNOUNCRYPT -I"$albero" \
      -c "$albero/contrib/minizip/$f.c" -o "$oggetti/$f.o"
  done
  $TRIPLETTA-gcc-ar-posix rcs "$MINIZIP_PREFISSO/lib/libminizip.a" "$oggetti"/*.o
  cp "$albero"/contrib/minizip/{ioapi.h,zip.h,unzip.h} "$MINIZIP_PREFISSO/include/minizip/"
  echo "$timbro" > "$MINIZIP_PREFISSO/.zelmora-timbro"
  rm -rf "$oggetti"
}

installa_pacchetti
mkdir -p "$CACHE"
prepara_qt
prepara_gtest
prepara_minizip
# Qt's Italian texts (its dialogs' buttons) are not in qtbase's source: the translation files
# are the same on every system, so the host's go where the Windows Qt looks for them (the
# tests load them from there; the installer copies them beside the program).
mkdir -p "$QT_PREFISSO/translations"
for qm in qtbase_it.qm qt_it.qm; do
  if [ -f "/usr/share/qt6/translations/$qm" ]; then cp "/usr/share/qt6/translations/$qm" "$QT_PREFISSO/translations/"; fi
done
if [ "$SOLO_LIBRERIE" = 1 ]; then exit 0; fi

# ---------------------------------------------------------------- Zelmora
COSTRUZIONE="$RADICE/build-windows"
export ZELMORA_MINGW_PREFISSI="$QT_PREFISSO:$GTEST_PREFISSO:$MINIZIP_PREFISSO"
# The DLLs the programs load, besides their own folder: Qt's, the compiler's runtime, zlib.
MINGW_GCC_DLL="$(dirname "$($TRIPLETTA-g++-posix -print-file-name=libstdc++-6.dll)")"
MINGW_DLL="$QT_PREFISSO/bin:$MINGW_GCC_DLL:/usr/$TRIPLETTA/lib"

passo "Zelmora per Windows: compilo in $COSTRUZIONE"
ccache_opzione=()
if command -v ccache >/dev/null; then ccache_opzione=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$RADICE" -B "$COSTRUZIONE" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
  -DCMAKE_BUILD_TYPE=Release -DZELMORA_BENCH=OFF \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$RADICE/scripts/wine-esegui.sh" \
  "${ccache_opzione[@]}"
cmake --build "$COSTRUZIONE" --parallel "$LAVORI"

# ---------------------------------------------------------------- installer
VERSIONE="$(sed -n 's/^project(Zelmora VERSION \([0-9.]*\).*/\1/p' "$RADICE/CMakeLists.txt")"
PACCO="$COSTRUZIONE/pacco"
passo "installatore: raccolgo il programma e le DLL in $PACCO"
rm -rf "$PACCO"
mkdir -p "$PACCO/platforms" "$PACCO/styles" "$PACCO/translations"
cp "$COSTRUZIONE/src/app/zelmora.exe" "$PACCO/"
$TRIPLETTA-strip "$PACCO/zelmora.exe"
cp "$QT_PREFISSO/plugins/platforms/qwindows.dll" "$PACCO/platforms/"
cp "$QT_PREFISSO"/plugins/styles/*.dll "$PACCO/styles/" 2>/dev/null || true
if [ -d "$QT_PREFISSO/plugins/imageformats" ]; then
  mkdir -p "$PACCO/imageformats"
  cp "$QT_PREFISSO"/plugins/imageformats/q{ico,gif,jpeg}.dll "$PACCO/imageformats/" 2>/dev/null || true
fi

# The DLLs imported, followed from the program and its plugins (the host has no windeployqt).
segui_importazioni() {
  local coda=("$@") visti=" " f dll trovata d
  while [ "${#coda[@]}" -gt 0 ]; do
    f="${coda[0]}"; coda=("${coda[@]:1}")
    for dll in $($TRIPLETTA-objdump -p "$f" | sed -n 's/^\s*DLL Name: //p'); do
      case "$visti" in *" ${dll,,} "*) continue ;; esac
      visti="$visti${dll,,} "
      trovata=""
      for d in ${MINGW_DLL//:/ }; do
        if [ -f "$d/$dll" ]; then trovata="$d/$dll"; break; fi
      done
      # Not found: a DLL of Windows itself.
      [ -n "$trovata" ] || continue
      cp "$trovata" "$PACCO/"
      coda+=("$PACCO/$dll")
    done
  done
}
segui_importazioni "$PACCO/zelmora.exe" "$PACCO"/platforms/*.dll "$PACCO"/styles/*.dll \
  $(ls "$PACCO"/imageformats/*.dll 2>/dev/null)
# Italian texts of Qt's own dialogs: the translation files are the same on every system.
cp "$QT_PREFISSO"/translations/qt*_it.qm "$PACCO/translations/"
printf '[Paths]\nPrefix=.\nPlugins=.\nTranslations=translations\n' > "$PACCO/qt.conf"
mkdir -p "$PACCO/guida"
cp "$RADICE/docs/GUIDA.md" "$PACCO/guida/"
if [ -d "$RADICE/docs/immagini" ]; then cp -r "$RADICE/docs/immagini" "$PACCO/guida/"; fi
cp "$RADICE/data/icone/zelmora.ico" "$PACCO/" 2>/dev/null || true

INSTALLATORE="$COSTRUZIONE/Zelmora-$VERSIONE-setup.exe"
passo "installatore: $INSTALLATORE"
makensis -V2 -DVERSIONE="$VERSIONE" -DPACCO="$PACCO" -DUSCITA="$INSTALLATORE" \
  "$RADICE/scripts/zelmora.nsi"
ls -l "$INSTALLATORE"

if [ "$ESEGUI_TEST" = 0 ]; then exit 0; fi

# ---------------------------------------------------------------- tests under wine
WINE=/usr/lib/wine/wine64
export ZELMORA_WINE="$WINE"

# A Linux path as wine sees it (its drive Z: is the root).
per_wine() { echo "Z:${1//\//\\}"; }

# A fresh prefix in a temporary folder, removed at the end: no earlier run, no user's
# settings. Wine hands no QT_* variable of its caller to the programs: the offscreen platform
# and the fonts it draws with are set in the prefix's own environment.
WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/zelmora-wine.XXXXXX")"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
chiudi_wine() {
  WINEPREFIX="$WINEPREFIX" /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap chiudi_wine EXIT
passo "wine: prefisso nuovo in $WINEPREFIX"
"$WINE" wineboot -i >/dev/null 2>&1
"$WINE" reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f >/dev/null
"$WINE" reg add 'HKCU\Environment' /v QT_QPA_FONTDIR \
  /d "$(per_wine /usr/share/fonts/truetype/liberation2)" /f >/dev/null
/usr/lib/wine/wineserver -w
WINEPATH=""
for d in ${MINGW_DLL//:/ }; do WINEPATH="$WINEPATH${WINEPATH:+;}$(per_wine "$d")"; done
export WINEPATH

# What does not run under wine, with the reason (each a ctest name pattern). Not built for
# Windows at all: test_fogli_ostili, which reads the budget of CPU and memory of a child from
# Linux's wait4 (the limits themselves are checked by test_foglio on both systems).
NON_SOTTO_WINE=(
)
escludi=()
if [ "${#NON_SOTTO_WINE[@]}" -gt 0 ]; then
  escludi=(-E "$(IFS='|'; echo "${NON_SOTTO_WINE[*]}")")
fi

# ZELMORA_TEST_WINE=<regex> runs only the tests whose name matches (while fixing one).
scelti=()
if [ -n "${ZELMORA_TEST_WINE:-}" ]; then scelti=(-R "$ZELMORA_TEST_WINE"); fi
# Each test runs through scripts/wine-esegui.sh, which keeps wine's own processes off ctest's
# pipes (see there).
passo "test sotto wine"
ctest --test-dir "$COSTRUZIONE" --output-on-failure --timeout 900 -j "$LAVORI" \
  "${escludi[@]}" "${scelti[@]}"

# ---------------------------------------------------------------- the installer under wine
# Installed silently into the fresh prefix, the program answers its version, imports a
# spreadsheet into the same files as the Linux build, and the uninstaller leaves the data.
passo "installatore sotto wine: $INSTALLATORE /S"
"$WINE" "$INSTALLATORE" /S
/usr/lib/wine/wineserver -w
INSTALLATO="$("$WINE" cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')\\Programs\\Zelmora"
INSTALLATO_UNIX="$("$WINE" winepath -u "$INSTALLATO" 2>/dev/null)"
test -f "$INSTALLATO_UNIX/zelmora.exe" || { echo "windows.sh: zelmora.exe non installato in $INSTALLATO" >&2; exit 1; }
VERSIONE_LETTA="$("$WINE" "$INSTALLATO_UNIX/zelmora.exe" --version | tr -d '\r')"
echo "$VERSIONE_LETTA"
[ "$VERSIONE_LETTA" = "Zelmora $VERSIONE" ] || { echo "windows.sh: versione inattesa" >&2; exit 1; }

DATI_PROVA="$(mktemp -d "${TMPDIR:-/tmp}/zelmora-import.XXXXXX")"
# Owners with their details, and a row left out on purpose: the import ends with 3 ("rows
# left out"), which is its success with notes.
FOGLIO="$RADICE/tests/dati/fogli/recapiti.xlsx"
importa_codice=0
"$WINE" "$INSTALLATO_UNIX/zelmora.exe" --cartella "$(per_wine "$DATI_PROVA/windows")" \
  --importa "$(per_wine "$FOGLIO")" --condominio "Prova Windows" || importa_codice=$?
case "$importa_codice" in
  0 | 3) ;;
  *) echo "windows.sh: importazione fallita ($importa_codice)" >&2; exit 1 ;;
esac
"$WINE" "$INSTALLATO_UNIX/zelmora.exe" --cartella "$(per_wine "$DATI_PROVA/windows")" \
  --esporta "Prova Windows" --file "$(per_wine "$DATI_PROVA/esportato.ods")"
test -s "$DATI_PROVA/esportato.ods"
if [ -x "$RADICE/build/src/app/zelmora" ]; then
  "$RADICE/build/src/app/zelmora" --cartella "$DATI_PROVA/linux" --importa "$FOGLIO" \
    --condominio "Prova Windows" >/dev/null 2>&1 || [ $? = 3 ]
  diff -r "$DATI_PROVA/linux/Dati" "$DATI_PROVA/windows/Dati"
  echo "importazione: gli stessi file del programma per Linux"
else
  echo "importazione: build/ per Linux assente, confronto saltato (./test.sh lo compila)"
fi

# The installed program's main window, drawn by Qt's windows platform under wine on a virtual
# screen: the picture of the guide's chapter "Installazione su Windows" (copied from here into
# docs/immagini when it changes). The prefix says "offscreen" to the tests: -platform overrides it.
passo "finestra principale sotto wine e Xvfb: $COSTRUZIONE/windows-finestra-principale.png"
# Wine's desktop keeps the display it started with (none, for the command lines above): the
# server must end first, so that the program's desktop opens on the virtual screen.
/usr/lib/wine/wineserver -w
# Xvfb picks a free display itself and writes its number once it is ready.
NUMERO_SCHERMO="$DATI_PROVA/schermo"
Xvfb -displayfd 9 -screen 0 1280x900x24 -nolisten tcp 9>"$NUMERO_SCHERMO" >/dev/null 2>&1 &
PID_XVFB=$!
for _ in $(seq 300); do [ -s "$NUMERO_SCHERMO" ] && break; sleep 0.1; done
SCHERMO=":$(head -1 "$NUMERO_SCHERMO")"
DISPLAY="$SCHERMO" "$WINE" "$INSTALLATO_UNIX/zelmora.exe" -platform windows \
  --cartella "$(per_wine "$DATI_PROVA/finestra")" >"$DATI_PROVA/finestra.log" 2>&1 &
PID_PROGRAMMA=$!
FINESTRA=""
for _ in $(seq 300); do
  FINESTRA="$(DISPLAY="$SCHERMO" xdotool search --onlyvisible --class zelmora.exe 2>/dev/null |
    head -1 || true)"
  [ -n "$FINESTRA" ] && break
  kill -0 "$PID_PROGRAMMA" 2>/dev/null || break
  sleep 1
done
if [ -z "$FINESTRA" ]; then
  echo "windows.sh: la finestra principale non è comparsa sotto wine" >&2
  cat "$DATI_PROVA/finestra.log" >&2
  kill "$PID_PROGRAMMA" 2>/dev/null || true
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  kill "$PID_XVFB" 2>/dev/null || true
  exit 1
fi
# The window is mapped before Qt has painted it: wait until two pictures agree.
prima=""
for _ in $(seq 50); do
  ora="$(DISPLAY="$SCHERMO" xwd -silent -id "$FINESTRA" | md5sum)"
  [ "$ora" = "$prima" ] && break
  prima="$ora"; sleep 0.5
done
DISPLAY="$SCHERMO" xwd -silent -id "$FINESTRA" | convert xwd:- "$COSTRUZIONE/windows-finestra-principale.png"
kill "$PID_PROGRAMMA" 2>/dev/null || true
/usr/lib/wine/wineserver -k 2>/dev/null || true
kill "$PID_XVFB" 2>/dev/null || true
wait "$PID_PROGRAMMA" "$PID_XVFB" 2>/dev/null || true

passo "disinstallazione sotto wine"
DATI_UTENTE="$("$WINE" winepath -u "$("$WINE" cmd /c 'echo %APPDATA%' | tr -d '\r')\\zelmora")"
mkdir -p "$DATI_UTENTE" && echo prova > "$DATI_UTENTE/resta.txt"
"$WINE" "$INSTALLATO_UNIX/Disinstalla.exe" /S
/usr/lib/wine/wineserver -w
if [ -e "$INSTALLATO_UNIX/zelmora.exe" ]; then echo "windows.sh: il programma è rimasto" >&2; exit 1; fi
test -f "$DATI_UTENTE/resta.txt" || { echo "windows.sh: la disinstallazione ha tolto i dati" >&2; exit 1; }
rm -rf "$DATI_PROVA"
passo "fatto: $INSTALLATORE"
