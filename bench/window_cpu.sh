#!/bin/bash
# CPU per presented frame of the game's screens in a window, against the minimal SDL2
# program (bench/MinimalSdl.cpp), in alternating runs so that a change in the machine's
# load weighs on both alike. Under $DISPLAY, else an Xvfb of its own; software GL.
#
#   bash bench/window_cpu.sh [BUILD_DIR] [RUNS] [GAME]
#
# Each run: the minimal program 5 s, the title 5 s (drawn at 30 a second), the bot
# playing 10 s (60 a second). Presented frames are the seconds run times the drawing
# rate (the window draws no faster). Prints one line per run and program: CPU % of a
# core, ms of CPU per presented frame, and the ratio to the minimal program of that run.
set -euo pipefail

build=${1:-build/release}
runs=${2:-3}
game=${3:-$build/jetpurr}
minimal=$build/bench/jetpurr_minimal_sdl
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "${BASH_SOURCE[0]}")/own_display.sh"
if [[ -z ${DISPLAY:-} ]]; then start_own_display 140 180; fi
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

# CPU seconds and elapsed seconds of a command.
timed() { /usr/bin/time -f '%U %S %e' -o "$1" "${@:2}" >/dev/null 2>&1; }
# ms of CPU per presented frame: time file, frames a second.
per_frame() { awk -v fps="$2" '{ printf "%.2f", 1000 * ($1 + $2) / ($3 * fps) }' "$1"; }
share() { awk '{ printf "%.0f", 100 * ($1 + $2) / $3 }' "$1"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

for run in $(seq "$runs"); do
  timed "$work/minimal" "$minimal" --seconds 5 --window 540x960
  timed "$work/title" "$game" --window 540x960 --frames 300 --profile-dir "$work/profile.$run" --log-level error
  timed "$work/play" "$game" --window 540x960 --frames 600 --autoplay --seed 1 --profile-dir "$work/profile.$run" \
    --log-level error
  m=$(per_frame "$work/minimal" 60)
  t=$(per_frame "$work/title" 30)
  p=$(per_frame "$work/play" 60)
  echo "run $run: minimal $(share "$work/minimal") % ($m ms a frame); title $(share "$work/title") % ($t ms, $(ratio "$t" "$m")x); play with the bot $(share "$work/play") % ($p ms, $(ratio "$p" "$m")x)"
done
