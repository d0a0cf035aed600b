#!/bin/sh
# Runs one program of the Windows build under wine64: the tests' emulator, as
# ./scripts/windows.sh --test sets it. The prefix (WINEPREFIX) and the DLLs' folders
# (WINEPATH) come from the caller. Qt Test's output does not reach a pipe under wine:
# a test given "-o FILE,txt" writes it there, and it is printed here once the test ends.
set -u
WINE="${ZELMORA_WINE:-/usr/lib/wine/wine64}"
file_uscita=""
prima=""
for a in "$@"; do
  if [ "$prima" = "-o" ]; then file_uscita="${a%,txt}"; fi
  prima="$a"
done
[ -n "$file_uscita" ] && rm -f "$file_uscita"
# The program's output goes through a file too: wine starts its own processes (the desktop,
# services) from whichever program needs them first, and they keep what that program had as
# output; had it been ctest's pipe, ctest would wait for them until the last test ended.
uscita="$(mktemp "${TMPDIR:-/tmp}/zelmora-wine-uscita.XXXXXX")"
"$WINE" "$@" </dev/null >"$uscita" 2>&1
codice=$?
cat "$uscita"
rm -f "$uscita"
if [ -n "$file_uscita" ] && [ -f "$file_uscita" ]; then cat "$file_uscita"; fi
exit "$codice"
