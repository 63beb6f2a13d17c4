#!/usr/bin/env bash
# Takes docs/main-window.png: starts ledgerdesk on a fresh installation in a virtual display,
# presses "Start", picks an office program and photographs the main window.
# Needs the packages xvfb, xdotool, x11-apps and imagemagick, and a built tree (scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
out="$PWD/docs/main-window.png"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
xvfb-run -a -s "-screen 0 1400x1000x24" bash -c '
  KOLBRIX_HOME="$1" ./build/bin/ledgerdesk >/dev/null 2>&1 &
  pid=$!
  sleep 3
  xdotool mousemove 355 72 click 1   # "Start" in the start window
  sleep 2
  xdotool mousemove 620 770 click 1  # "Microsoft Office - Word, Excel."
  sleep 1
  win=$(xdotool search --name "Kolbrix - Moradel\." | head -1)
  xwd -id "$win" -silent | convert xwd:- "$2"
  kill $pid
' _ "$home" "$out"
echo "$out"
