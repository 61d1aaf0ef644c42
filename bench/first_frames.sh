#!/bin/bash
# Times the start to first frame of several programs in turn, as bench/figures.sh times
# the game's against the minimal program's: from the launch to the "First frame shown"
# line each writes, measured from outside, N starts of each, one program after the other
# in every round so that a change in the machine's load weighs on all alike. For
# comparing builds: the game of another checkout beside this one, say.
#
#   bash bench/first_frames.sh N PROGRAM...
#
# A program whose name contains "minimal" is started as jetpurr_minimal_sdl; any other as
# the game, with a profile folder of its own. Prints each program's median and its sorted
# times. Needs a display: $DISPLAY, with software GL asked for (llvmpipe).
set -euo pipefail

if [[ $# -lt 2 || ! $1 =~ ^[0-9]+$ ]]; then
  echo "usage: bash bench/first_frames.sh N PROGRAM..." >&2
  exit 2
fi
if [[ -z ${DISPLAY:-} ]]; then
  echo "first_frames: no display: set DISPLAY (an Xvfb will do)" >&2
  exit 1
fi
starts=$1
shift
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

first_frame_ms() {
  local start
  start=$(date +%s%N)
  "$@" 2>&1 | while IFS= read -r line; do
    if [[ $line == *"First frame shown"* ]]; then echo $((($(date +%s%N) - start) / 1000000)); fi
  done
}

for _ in $(seq "$starts"); do
  n=0
  for program in "$@"; do
    n=$((n + 1))
    if [[ $(basename "$program") == *minimal* ]]; then
      first_frame_ms "$program" --seconds 0.2 --window 540x960 >>"$work/$n"
    else
      first_frame_ms "$program" --window 540x960 --frames 1 --profile-dir "$work/profile.$n" --log-level info >>"$work/$n"
    fi
  done
done
n=0
for program in "$@"; do
  n=$((n + 1))
  median=$(sort -n "$work/$n" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  echo "$program: median $median ms ($(sort -n "$work/$n" | tr '\n' ' '| sed 's/ $//'))"
done
