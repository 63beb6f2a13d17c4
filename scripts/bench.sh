#!/usr/bin/env bash
# Builds the benchmarks in a Release folder and runs them, then prints every figure beside
# its bare baseline (measured in the same run) and its target:
#
#   name  measured  baseline  ratio  target  ok/MISSED
#
#   scripts/bench.sh                  every benchmark in bench/
#   scripts/bench.sh ledger cash      only these (ledger cash posting import invoice search
#                                     overview print sets saft vouchers)
#
# KOLBRIX_BENCH_REPS sets the repetitions of the quick benchmarks (default 5; medians are
# printed, the repetitions of a figure and its baseline interleaved); the long ones (invoice
# posting, import, sets, SAF-T, vouchers) run once unless KOLBRIX_BENCH_LONG_REPS says otherwise.
# The generated sets are kept in KOLBRIX_BENCH_DIR (default build-bench/sets) for later runs.
# Exits non-zero when a target is missed.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${KOLBRIX_BENCH_BUILD:-build-bench}
reps=${KOLBRIX_BENCH_REPS:-5}
long_reps=${KOLBRIX_BENCH_LONG_REPS:-1}
export KOLBRIX_BENCH_DIR=${KOLBRIX_BENCH_DIR:-$PWD/$build/sets}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
mkdir -p "$KOLBRIX_BENCH_DIR"

command -v sqlite3 >/dev/null || echo "bench.sh: sqlite3 is missing; the baselines that need it are left out" >&2

all=(ledger cash posting import invoice search overview print sets saft vouchers)
wanted=("$@")
[ ${#wanted[@]} -eq 0 ] && wanted=("${all[@]}")

# name -> binary, filter, repetitions
declare -A bin=(
    [ledger]=ledger_bench [cash]=cash_bench [posting]=posting_bench [import]=import_bench
    [invoice]=invoice_bench [search]=search_bench [overview]=overview_bench
    [print]=print_bench [sets]=sets_bench [saft]=saft_bench [vouchers]=voucher_bench)
declare -A filter=([ledger]='/1000000' [overview]='/1000000')
declare -A nreps=(
    [ledger]=$reps [cash]=$reps [invoice]=$reps [search]=$reps [overview]=$reps
    [print]=$reps [posting]=$long_reps [import]=$long_reps [sets]=$long_reps
    [saft]=$long_reps [vouchers]=$long_reps)

targets=()
for w in "${wanted[@]}"; do
    [ -n "${bin[$w]:-}" ] || { echo "bench.sh: unknown benchmark '$w' (${all[*]})" >&2; exit 2; }
    targets+=("${bin[$w]}")
done

if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOLBRIX_BENCH=ON \
        -DKOLBRIX_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j2 --target "${targets[@]}"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for w in "${wanted[@]}"; do
    args=(--benchmark_out="$out/$w.json" --benchmark_out_format=json)
    [ -n "${filter[$w]:-}" ] && args+=(--benchmark_filter="${filter[$w]}")
    if [ "${nreps[$w]}" -gt 1 ]; then
        args+=(--benchmark_repetitions="${nreps[$w]}" --benchmark_enable_random_interleaving=true
            --benchmark_report_aggregates_only=true)
    fi
    echo "== ${bin[$w]} ${args[*]:2}" >&2
    "./$build/bin/${bin[$w]}" "${args[@]}" >&2 || echo "bench.sh: ${bin[$w]} failed" >&2
done

echo
echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
python3 scripts/bench_report.py "$out"/*.json
