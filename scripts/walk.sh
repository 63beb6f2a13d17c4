#!/usr/bin/env bash
# Walks through the windows in a virtual display of 1366x768 and saves a picture of each.
#   scripts/walk.sh [folder] [language]
#                              folder for the pictures, ./walk unless given; the language code
#                              of the interface (DK, GB, D, K), DK unless given
# ledgerdesk starts on a fresh temporary installation (KOLBRIX_HOME), opens the pages of the
# main window, the windows that take its place and the dialogs of its menus in turn, then
# dataferry and meetingbook show theirs on the same installation. The programs do this when
# KOLBRIX_SCREENSHOT_WALK names the folder. Needs the package xvfb and a built tree
# (scripts/setup.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-walk}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
# The language file the programs read at start, as the help menu writes it.
mkdir -p "$home/Dbase/AccFont"
echo "${2:-DK}" >"$home/Dbase/AccFont/Lingu.inf"

# The programs name on stderr, as "walk: ...", every window that reaches beyond the screen
# (a title bar counted, which the virtual display does not draw).
xvfb-run -a -s "-screen 0 1366x768x24" bash -c '
  for program in ledgerdesk dataferry meetingbook; do
    status=0
    KOLBRIX_HOME="$1" KOLBRIX_SCREENSHOT_WALK="$2" QT_QPA_PLATFORM=xcb \
      timeout 180 "$3/build/bin/$program" >/dev/null 2>"$1/walk-$program.log" || status=$?
    grep "^walk:" "$1/walk-$program.log" >&2 || true
    [ "$status" -eq 0 ] || echo "walk.sh: $program ended with status $status" >&2
  done
' _ "$home" "$out" "$root"
ls "$out"/*.png
