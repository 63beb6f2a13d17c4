#!/usr/bin/env bash
# Builds the Debian package kolbrix-moradel_<version>_amd64.deb into package/: the programs of
# the build in build/ (made by scripts/setup.sh, optimised with debug information, which the
# package strips), packed by CPack.
#   --install   also installs the package on this machine with apt-get and runs
#               `ledgerctl --home DIR init` and `info` from /usr/bin in a new folder.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
mkdir -p package
(cd build && cpack -G DEB -B "$PWD/../package" > /dev/null)
rm -rf package/_CPack_Packages
deb="$(ls -t package/kolbrix-moradel_*_amd64.deb | head -1)"
echo "$deb"

if [ "${1:-}" = "--install" ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "./$deb" > /dev/null
  home="$(mktemp -d)"
  trap 'rm -rf "$home"' EXIT
  for program in ledgerdesk ledgerctl dataferry meetingbook setswitcher migrator; do
    [ -x "/usr/bin/$program" ] || { echo "package: /usr/bin/$program is missing" >&2; exit 1; }
  done
  /usr/bin/ledgerctl --home "$home/Kolbrix" init
  /usr/bin/ledgerctl --home "$home/Kolbrix" info
fi
