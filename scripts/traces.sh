#!/usr/bin/env bash
# Writes the traces of a fixed set of runs, so that two builds can be compared byte for
# byte (`cmp`), as a change that must not alter play is checked:
#
#   bash scripts/traces.sh BUILD_DIR OUT_DIR RECORDINGS_DIR
#
# RECORDINGS_DIR holds the runs' input. When it is empty, the build given records it
# first: two bot runs (6,000 frames, seed 5; 30,000 frames, seed 1) and two fast-tapping
# replays (a tap every 2 frames with Enter every 300, 20,000 frames; a tap every 3 frames,
# 8,000 frames). Record with the build from before a change, then trace both builds with
# the same folder:
#
#   bash scripts/traces.sh build/before /tmp/t0 /tmp/rec
#   bash scripts/traces.sh build/release /tmp/t1 /tmp/rec
#   for f in /tmp/t0/*; do cmp "$f" "/tmp/t1/$(basename "$f")"; done
#
# Besides those, the bot runs themselves and the screenshot replays of docs/screenshots
# are traced.
set -euo pipefail

if [[ $# -ne 3 ]]; then
  echo "usage: bash scripts/traces.sh BUILD_DIR OUT_DIR RECORDINGS_DIR" >&2
  exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
game=$1/jetpurr
out=$2
rec=$3
if [[ ! -x $game ]]; then
  echo "traces: $game is missing: build $1 first" >&2
  exit 1
fi
mkdir -p "$out" "$rec"
run() { "$game" --headless --log-level error "$@" >/dev/null; }

if [[ ! -f $rec/bot5.txt ]]; then
  run --autoplay --frames 6000 --seed 5 --record "$rec/bot5.txt"
  run --autoplay --frames 30000 --seed 1 --record "$rec/bot1.txt"
  awk 'BEGIN { print "73 key return"
               for (f = 80; f < 20000; f += 2) { print f " tap 270 480"; if (f % 300 == 0) print f + 1 " key return" } }' \
    >"$rec/fast.txt"
  awk 'BEGIN { print "73 key return"; for (f = 80; f < 8000; f += 3) print f " tap 100 800" }' >"$rec/fast3.txt"
fi

run --autoplay --frames 6000 --seed 5 --trace "$out/bot5.auto.jsonl"
run --frames 6000 --seed 5 --replay "$rec/bot5.txt" --trace "$out/bot5.replay.jsonl"
run --autoplay --frames 30000 --seed 1 --trace "$out/bot1.auto.jsonl"
run --frames 30000 --seed 1 --replay "$rec/bot1.txt" --trace "$out/bot1.replay.jsonl"
run --frames 20000 --seed 1 --replay "$rec/fast.txt" --trace "$out/fast.jsonl"
run --frames 8000 --seed 2 --replay "$rec/fast3.txt" --trace "$out/fast3.jsonl"
for shot in "$here"/docs/screenshots/*.txt; do
  # The shot's own flags, without its window size: traced headless.
  read -r -a flags <<<"$(sed -n 's/^# flags: //p' "$shot" | sed 's/--window [0-9x]*//')"
  run "${flags[@]}" --replay "$shot" --trace "$out/shot-$(basename "$shot" .txt).jsonl"
done
echo "traces: $(find "$out" -name '*.jsonl' | wc -l) traces in $out"
