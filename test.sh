#!/bin/sh
# Installs what is missing, builds and runs the whole test suite (windows on the offscreen platform).
set -e
cd "$(dirname "$0")"
. ./scripts/dipendenze.sh
./scripts/compila.sh
./scripts/controlla_formato.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --timeout 300 -j "$(nproc 2>/dev/null || echo 2)"
