#!/bin/sh
# Takes the guide's pictures again from the program's real windows, under Xvfb, on a data
# folder of its own: a condominium is registered, a meeting prepared and run, the program
# stopped in the middle of the voting, then restarted, resumed, ended and archived; at last
# the meeting's papers are written and their first pages pictured (pdftoppm).
#
#   scripts/schermate.sh                 pictures into docs/immagini
#   SCALA=2 scripts/schermate.sh DIR     the same at scale factor 2, into DIR (layout check)
#
# BUILD chooses the build folder (default build).
set -e
cd "$(dirname "$0")/.."
. ./scripts/dipendenze.sh

for p in xvfb xauth; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "$p" ||
      { $SUDO apt-get update -q && DEBIAN_FRONTEND=noninteractive \
          $SUDO apt-get install -y -q --no-install-recommends "$p"; }
  fi
done

BUILD="${BUILD:-build}"
if [ "$BUILD" = build ]; then
  ./scripts/compila.sh
else
  cmake --build "$BUILD" --target zelmora_schermate
fi

SCALA="${SCALA:-1}"
USCITA="${1:-docs/immagini}"
# A short, plain path: the archived minutes' message shows it in a picture.
DATI="${TMPDIR:-/tmp}/zelmora-guida"
rm -rf "$DATI"
trap 'rm -rf "$DATI"' EXIT
mkdir -p "$USCITA"
rm -f "$USCITA"/[0-9][0-9]-*.png

schermo="$((1600 * SCALA))x$((1200 * SCALA))x24"
for fase in prima ripresa foglio; do
  echo "== $fase"
  QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$SCALA" LC_ALL=C.UTF-8 \
    xvfb-run -a -s "-screen 0 $schermo -dpi 96 -nolisten tcp" \
    "$BUILD/tools/zelmora_schermate" "$DATI" "$USCITA" "$fase"
done
echo "== documenti"
LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen \
  "$BUILD/tools/zelmora_schermate" "$DATI" "$USCITA" documenti
risoluzione="$((72 * SCALA))"
pdftoppm -png -r "$risoluzione" -f 1 -l 1 -singlefile "$DATI/Documenti/avviso.pdf" \
  "$USCITA/26-avviso-di-convocazione"
pdftoppm -png -r "$risoluzione" -f 1 -l 1 -singlefile "$DATI/Documenti/foglio.pdf" \
  "$USCITA/27-foglio-presenze"
# A second meeting, mixed: after the papers, which picture the first one alone.
echo "== video"
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$SCALA" LC_ALL=C.UTF-8 \
  xvfb-run -a -s "-screen 0 $schermo -dpi 96 -nolisten tcp" \
  "$BUILD/tools/zelmora_schermate" "$DATI" "$USCITA" video
echo "Immagini in $USCITA"
