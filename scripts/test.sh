#!/usr/bin/env bash
# Sets everything up, then runs the whole test suite (logic and offscreen window tests).
#   --sanitize   build as Debug with AddressSanitizer and UndefinedBehaviorSanitizer into
#                build-sanitize/ and run the suite there, so that behaviour which depends on
#                the build type is caught.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
# The tests of sets kept on a server run against a throw-away PostgreSQL server, stopped at the
# end whatever the tests say.
start_pg() {
  local exports
  exports="$(./scripts/pg-test-server.sh start)"
  eval "$exports"
  trap './scripts/pg-test-server.sh stop' EXIT
}
if [ "${1:-}" = "--sanitize" ]; then
  ./scripts/setup.sh --packages-only
  # The locales are the plain run's business; the sanitized run takes one to keep CI short.
  # Warnings are errors in the plain build; GCC's warnings under the sanitizers include known
  # false ones (stringop-overflow, array-bounds), so they stay warnings here.
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKOLBRIX_TEST_LOCALES=C.UTF-8 \
    -DKOLBRIX_WERROR=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" > /dev/null
  cmake --build build-sanitize -j"$(nproc)"
  # Qt's plugins are not built with the sanitizer; leaks in them are not ours to find.
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  start_pg
  ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)" --timeout 900
  exit 0
fi
# Warnings are errors here, as in CI.
./scripts/setup.sh -DKOLBRIX_WERROR=ON
start_pg
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
