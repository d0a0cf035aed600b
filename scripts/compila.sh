#!/bin/sh
# Configures and builds into build/ (Release with debug info unless BUILD_TYPE says otherwise).
set -e
cd "$(dirname "$0")/.."
TIPO="${BUILD_TYPE:-RelWithDebInfo}"
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$TIPO"
fi
cmake --build build --parallel "$(nproc 2>/dev/null || echo 2)"
