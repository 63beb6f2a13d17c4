#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the sources in src/ and exits non-zero
# on any finding.
#   scripts/tidy.sh [build folder] [file...]
#                  build/ unless given (it needs its compile_commands.json, and the files
#                  that automoc generates, so build it first); every .cpp in src/ unless
#                  files are named.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="${1:-build}"
shift || true
if ! command -v run-clang-tidy > /dev/null; then
  echo "tidy.sh: run-clang-tidy not found (apt-get install clang-tidy)" >&2
  exit 2
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy.sh: $build/compile_commands.json is missing; configure and build first" >&2
  exit 2
fi
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(find src -name '*.cpp' | sort)
fi
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
# Findings in the headers count too (HeaderFilterRegex); -quiet leaves out the counts of
# suppressed ones, and the colours run-clang-tidy asks for are taken out before reading. A
# build made with KOLBRIX_WERROR would turn clang's own compiler warnings into errors here;
# they are the compiler's business, not this check's.
run-clang-tidy -p "$build" -j "$(nproc)" -quiet -extra-arg=-Wno-error "${files[@]}" > "$log" 2>&1 || true
findings="$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^/.*:[0-9]+:[0-9]+: (warning|error):' | sort -u || true)"
if [ -n "$findings" ]; then
  echo "$findings"
  echo "tidy.sh: $(echo "$findings" | wc -l) finding(s)" >&2
  exit 1
fi
if grep -q "error:" "$log"; then
  cat "$log" >&2
  exit 1
fi
echo "tidy.sh: ${#files[@]} file(s), no findings"
