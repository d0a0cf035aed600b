#!/bin/sh
# Installs what is missing, builds and starts Zelmora. Extra arguments go to the program
# (for instance: ./run.sh --cartella /tmp/prova).
set -e
cd "$(dirname "$0")"
. ./scripts/dipendenze.sh
./scripts/compila.sh
exec ./build/src/app/zelmora "$@"
