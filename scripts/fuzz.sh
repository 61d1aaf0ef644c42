#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) and runs each from
# its seed corpus in fuzz/corpus/<target>, side by side, one per core.
#
#   bash scripts/fuzz.sh [--seconds S] [--runs N] [--workers W] [--build DIR] [target...]
#
# Each target stops after S seconds (default 60) or N inputs, whichever comes first
# (--runs 0, the default, sets no count). With --workers W (default 1) each target runs
# as W processes sharing its corpus, the N inputs split between them and counted together:
# the slow targets (a whole loader under ASan per input) reach a large N that way. The build is DIR (default build/fuzz). The
# seeds stay as they are: what a run learns goes into DIR/corpus/<target>, and an input
# that crashes into DIR/crashes/<target>/. Exit status 1 when any target crashed; each target's
# last lines and its count of inputs are printed either way.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=60
runs=0
workers=1
build=$here/build/fuzz
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --workers) workers=$2; shift 2 ;;
    --build) build=$(realpath -m "$2"); shift 2 ;;
    -*) echo "usage: bash scripts/fuzz.sh [--seconds S] [--runs N] [--workers W] [--build DIR] [target...]" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in "$here"/fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DJETPURR_FUZZ=ON -DJETPURR_TESTS=OFF -DJETPURR_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzzers -j "$(nproc 2>/dev/null || echo 2)"

case "$workers" in ''|*[!0-9]*|0) echo "fuzz: --workers needs a count of 1 or more" >&2; exit 2 ;; esac
# Each worker's share of the inputs, rounded up so that together they make at least N.
share=$(( runs > 0 ? (runs + workers - 1) / workers : -1 ))

run_one() { # run_one TARGET WORKER
  local target=$1 corpus=$build/corpus/$1 crashes=$build/crashes/$1
  mkdir -p "$corpus" "$crashes"
  # detect_leaks stays on: a loader that leaks on bad input is a fault like a crash.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/fuzz_$target" -runs="$share" -max_total_time="$seconds" \
    -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "$here/fuzz/corpus/$target" \
    >"$build/logs/$target.$2.log" 2>&1
}

mkdir -p "$build/logs"
slots=$(nproc 2>/dev/null || echo 2)
pids=()
names=()
failed=0
for target in "${targets[@]}"; do
  [ -x "$build/fuzz/fuzz_$target" ] || { echo "no fuzz target '$target'" >&2; exit 2; }
  for worker in $(seq 1 "$workers"); do
    run_one "$target" "$worker" &
    pids+=($!)
    names+=("$target.$worker")
    # At most one process per core at a time.
    while [ "$(jobs -rp | wc -l)" -ge "$slots" ]; do wait -n || true; done
  done
done
crashes_of=$build/crashes
declare -A total crashed
for i in "${!pids[@]}"; do
  run=${names[$i]}
  target=${run%.*}
  status=0
  wait "${pids[$i]}" || status=$?
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$run.log" | tail -1)
  total[$target]=$(( ${total[$target]:-0} + ${executed:-0} ))
  if [ "$status" -ne 0 ]; then
    echo "== fuzz_$target (worker ${run##*.}) FAILED (status $status) after ${executed:-?} inputs; the input is in $crashes_of/$target/:" >&2
    tail -n 40 "$build/logs/$run.log" >&2
    crashed[$target]=1
    failed=1
  fi
done
for target in "${targets[@]}"; do
  if [ -z "${crashed[$target]:-}" ]; then echo "fuzz_$target: ${total[$target]} inputs, no crash"; fi
done
[ "$failed" -eq 0 ] || exit 1
