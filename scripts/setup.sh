#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs (with sudo when not root) and builds
# everything into build/. Safe to run again; it only installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libgl-dev
  qt6-translations-l10n
  libsqlite3-dev libsodium-dev
  postgresql libpq-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  libzip-dev libpugixml-dev
  poppler-utils fonts-ocr-b
  locales
  strace
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

# The tests run under a Danish desktop's locale as well as under none, and the command-line
# scenario also under a German one.
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
generate=()
for l in da_DK de_DE; do
  locale -a 2>/dev/null | grep -qix "${l}\.utf-\?8" || generate+=("$l")
done
if [ ${#generate[@]} -gt 0 ]; then
  echo "Generating locales: ${generate[*]}"
  for l in "${generate[@]}"; do
    $sudo sed -i "s/^# *\(${l}\.UTF-8 UTF-8\)/\1/" /etc/locale.gen
  done
  $sudo locale-gen > /dev/null
fi

[ "${1:-}" = "--packages-only" ] && exit 0

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" > /dev/null
cmake --build build -j"$(nproc)"
