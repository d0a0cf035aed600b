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
"$WINE" "$@"
codice=$?
if [ -n "$file_uscita" ] && [ -f "$file_uscita" ]; then cat "$file_uscita"; fi
exit "$codice"
