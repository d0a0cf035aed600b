#!/bin/sh
# Installs, through apt-get, whatever the build, the tests or the program lack.
# Sourced by run.sh and test.sh; safe to run again (only missing packages are installed).
set -e

PACCHETTI="cmake ninja-build g++ pkg-config \
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n libgl-dev \
  libgtest-dev libgmock-dev libbenchmark-dev \
  fonts-liberation2 fonts-dejavu-core \
  libquazip1-qt6-dev libminizip-dev \
  unrtf poppler-utils python3 clang-format"

mancanti=""
for p in $PACCHETTI; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    mancanti="$mancanti $p"
  fi
done

if [ -n "$mancanti" ]; then
  echo "Installo i pacchetti mancanti:$mancanti"
  if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  # shellcheck disable=SC2086
  $SUDO apt-get install -y -q --no-install-recommends $mancanti
fi
