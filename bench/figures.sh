#!/bin/bash
# Measures every speed and memory figure of the game in one run, the window figures
# side by side with a minimal SDL2 program built beside it (jetpurr_minimal_sdl: one
# window, one texture drawn every frame), and prints them as a Markdown table with the
# ratios. Figures are of this machine: compare ratios, not absolute times.
#
#   bash bench/figures.sh [--quick] [BUILD_DIR] [FRAMES]
#
# BUILD_DIR defaults to build/release (a release build with the benchmarks), FRAMES
# (the length of the recorded bot run) to 200000. --quick is for trying the script: 20000
# frames, two runs of each window figure, 3 s each (else five, 6 s), fewer repetitions
# elsewhere. A second table follows the first: every screen's CPU per presented frame and
# per second against the minimal program, memory, allocations, the disk, long replays,
# collisions and fill, each with the spread of its runs. The window figures need a display:
# $DISPLAY, else an Xvfb of its own (Debian package xvfb); software GL (llvmpipe) is
# asked for either way. Without either they are skipped, with a message.
set -euo pipefail

quick=
if [[ ${1:-} == --quick ]]; then
  quick=yes
  shift
fi
build=${1:-build/release}
if [[ -n $quick ]]; then
  frames=${2:-20000} runs=2 seconds=3
else
  frames=${2:-200000} runs=5 seconds=6
fi
game=$build/jetpurr
figures=$build/bench/jetpurr_frame_figures
minimal=$build/bench/jetpurr_minimal_sdl
fill=$build/bench/jetpurr_fill_figures
bench=$build/bench/jetpurr_bench
for program in "$game" "$figures" "$minimal" "$fill" "$bench"; do
  if [[ ! -x $program ]]; then
    echo "figures: $program is missing: build $build first (cmake --build $build)" >&2
    exit 1
  fi
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# "name: value" lines of a file -> the value.
value() { sed -n "s/^$1: //p" "$2" | head -n 1; }
# The peak resident memory, in MB, that /usr/bin/time wrote (KiB) to a file.
peak_mb() { awk '/^maxrss/ { printf "%.1f", $2 / 1024 }' "$1"; }
timed() { /usr/bin/time -f $'maxrss %M\ncpu %U %S %e' -o "$1" "${@:2}"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

echo "figures: a bot run of $frames frames, recorded" >&2
timed "$work/bot.time" "$game" --headless --autoplay --frames "$frames" --seed 1 --stats --log-level error \
  --record "$work/run.txt" >"$work/bot.stats"

echo "figures: replaying it headless" >&2
timed "$work/replay.time" "$game" --headless --frames "$frames" --seed 1 --replay "$work/run.txt" --stats \
  --log-level error >"$work/replay.stats"
echo "figures: replaying it headless, every frame drawn to the null device (as with --screenshot)" >&2
"$game" --headless --frames "$frames" --seed 1 --replay "$work/run.txt" --stats --log-level error \
  --screenshot "$work/last.png" >"$work/drawn.stats"

echo "figures: first and worst frames (the least of 3 runs each), allocations of tapping frames" >&2
frame_count=$((frames < 20000 ? frames : 20000))
for run in 1 2 3; do
  "$figures" "$work/run.txt" "$frame_count" "$work/costs.$run" 2>/dev/null >"$work/frames.txt"
done
# A player past the tutorial, whose taps make no guide lines.
"$figures" --tutorial-done "$work/run.txt" "$frame_count" 2>/dev/null >"$work/frames.done.txt"
# A tap every 2 frames through the title, play, the game over, the cat selection and the
# shop, round after round (1,300 frames each, the first the warm-up): every frame counts.
awk -v frames="$frame_count" '
  function taps(from, to, x, y) { for (f = from; f < to; f += 2) print f " tap " x " " y }
  BEGIN {
    c = 73
    print c " key return"
    for (; c < frames; c += 1300) {
      taps(c + 7, c + 607, 270, 480)
      taps(c + 610, c + 670, 270, 200)
      print c + 721 " click Back To Title Button"
      print c + 781 " click Cat Select Button"
      taps(c + 786, c + 880, 270, 200)
      print c + 881 " click Back Button"
      print c + 941 " click Shop Button"
      taps(c + 946, c + 1040, 270, 200)
      print c + 1041 " click Back Button"
      taps(c + 1046, c + 1140, 270, 200)
      print c + 1141 " click Back Button"
      taps(c + 1200, c + 1300, 270, 200)
    }
  }' >"$work/screens.txt"
"$figures" --warm-up 1300 "$work/screens.txt" "$frame_count" 2>/dev/null >"$work/screens.figures.txt"
# Frame by frame the least of the runs, then the first and the worst after it.
paste "$work/costs.1" "$work/costs.2" "$work/costs.3" | awk '
  { least = $1; if ($2 < least) least = $2; if ($3 < least) least = $3
    if (NR == 1) first = least; else if (least > worst) { worst = least; at = NR } }
  END { printf "first_us: %.1f\nworst_us: %.1f\nworst_at: %d\n", first, worst, at }' >"$work/least.txt"

echo "figures: install size" >&2
# What a player gets from a release build's install (its program stripped, as the install
# does): the bytes of the files, then of its parts. `du -sb` of the folder adds what the
# file system gives each folder (4 KiB on ext4), shown beside it.
cmake --install "$build" --prefix "$work/install" --component game >/dev/null
file_bytes() { find "$@" -type f -printf '%s\n' | awk '{ s += $1 } END { printf "%.2f", s / 1e6 }'; }
install_mb=$(file_bytes "$work/install")
install_du_mb=$(du -sb "$work/install" | awk '{ printf "%.2f", $1 / 1e6 }')
data="$work/install/share/jetpurr/assets"
install_parts="program $(file_bytes "$work/install/bin"), pictures $(file_bytes "$data" -name '*.png'), sounds $(file_bytes "$data/sound"), the rest $(file_bytes "$work/install/share" -not -path "$data/*.png" -not -path "$data/sound/*")"

# The window figures: under the display given, or an Xvfb of our own.
window=yes
if [[ -z ${DISPLAY:-} ]]; then
  if command -v Xvfb >/dev/null; then
    source "$(dirname "${BASH_SOURCE[0]}")/own_display.sh"
    start_own_display 90 130
  else
    window=
    echo "figures: no display and no Xvfb (Debian package xvfb): the window figures are skipped" >&2
  fi
fi

if [[ -n $window ]]; then
  export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
  echo "figures: 10 s on the title in a window ($DISPLAY, software GL), and the minimal program" >&2
  timed "$work/title.time" "$game" --window 540x960 --frames 600 --profile-dir "$work/profile" --log-level info \
    2>"$work/title.log"
  timed "$work/minimal.time" "$minimal" --seconds 10 --window 540x960 >"$work/minimal.log"
  # From the launch to the line each program writes once its first frame is shown,
  # measured from outside, so that loading the program and its libraries counts too;
  # in turn, so that a change in the machine's load weighs on both alike.
  echo "figures: start to first frame, median of 11 starts each, the two programs in turn" >&2
  bash "$(dirname "${BASH_SOURCE[0]}")/first_frames.sh" 11 "$game" "$minimal" >"$work/first.txt"
  sed -n '1s/.*: median \([0-9]*\) ms.*/\1/p' "$work/first.txt" >"$work/first.game"
  sed -n '2s/.*: median \([0-9]*\) ms.*/\1/p' "$work/first.txt" >"$work/first.minimal"
  cpu() { awk '/^cpu/ { printf "%.0f", 100 * ($2 + $3) / $4 }' "$1"; }
  title_cpu=$(cpu "$work/title.time")
  minimal_cpu=$(cpu "$work/minimal.time")
  title_mb=$(peak_mb "$work/title.time")
  minimal_mb=$(peak_mb "$work/minimal.time")
  first_game=$(cat "$work/first.game")
  first_minimal=$(cat "$work/first.minimal")
fi

bot_fps=$(value sim_fps "$work/bot.stats")
replay_fps=$(value sim_fps "$work/replay.stats")
drawn_fps=$(value sim_fps "$work/drawn.stats")
p50=$(value frame_us_p50 "$work/replay.stats")
headless_mb=$(peak_mb "$work/replay.time")
first_us=$(value first_us "$work/least.txt")
worst_us=$(value worst_us "$work/least.txt")
worst_at=$(value worst_at "$work/least.txt")
taps=$(value tap_frames_measured "$work/frames.txt")
making=$(value tap_frames_making_objects "$work/frames.done.txt")
tap_allocs=$(value tap_frame_allocations_max "$work/frames.txt")
tap_sim=$(value tap_frame_allocations_simulation_max "$work/frames.txt")
tap_draw=$(value tap_frame_allocations_drawing_max "$work/frames.txt")
done_allocs=$(value tap_frame_allocations_max "$work/frames.done.txt")
done_sim=$(value tap_frame_allocations_simulation_max "$work/frames.done.txt")
done_draw=$(value tap_frame_allocations_drawing_max "$work/frames.done.txt")
games=$(value games "$work/bot.stats")
screens_frames=$(value frames_after_warm_up_measured "$work/screens.figures.txt")
screens_allocs=$(value frame_allocations_after_warm_up_max "$work/screens.figures.txt")
screens_at=$(value frame_allocations_after_warm_up_at "$work/screens.figures.txt")
screens_where=$(value frame_allocations_after_warm_up_screen "$work/screens.figures.txt")

echo
echo "| figure | Jetpurr | minimal SDL2 program | ratio | goal |"
echo "|---|---|---|---|---|"
echo "| headless frames per second, one core, replaying a recorded bot run ($frames frames, $games games) | $replay_fps (p50 $p50 µs); drawn every frame $drawn_fps; the bot playing $bot_fps | — | — | ≥ 200,000 |"
echo "| headless peak memory (that replay) | $headless_mb MB | — | — | ≤ 20 MB |"
if [[ -n $window ]]; then
  echo "| window peak memory (software GL, 10 s on the title) | $title_mb MB | $minimal_mb MB | $(ratio "$title_mb" "$minimal_mb") | ≤ 115 MB |"
  echo "| CPU of the title screen in a window | $title_cpu % of a core | $minimal_cpu % | $(ratio "$title_cpu" "$minimal_cpu") | ≤ 2× |"
  echo "| start to first frame shown (median of 11, in turn) | $first_game ms | $first_minimal ms | $(ratio "$first_game" "$first_minimal") | ≤ 1.3× |"
else
  echo "| window figures | skipped: no display | — | — | — |"
fi
echo "| worst simulated frame after the first ($frame_count frames, the least of 3 runs each; frame $worst_at; the first: $first_us µs) | $worst_us µs | — | — | < 4 ms |"
echo "| heap allocations in a frame that taps, once warmed up (worst of $taps taps, leaving out those that make objects or follow such a frame: $making past the tutorial; simulation + drawing) | in the tutorial $tap_allocs ($tap_sim + $tap_draw); past it $done_allocs ($done_sim + $done_draw) | — | — | 0 |"
echo "| heap allocations in a frame after warm-up, a tap every 2 frames through the title, play, game over, cat selection and shop (worst of $screens_frames frames, leaving out those that make or end objects or follow such a frame) | $screens_allocs (frame $screens_at, $screens_where) | — | — | 0 |"
echo "| install size (binary + data, \`cmake --install\`; the files' bytes) | $install_mb MB ($install_parts; du -sb $install_du_mb) | — | — | ≤ 8 MB |"

# The second table: what a frame costs on every screen, against the minimal program.
# "p50 [min–max]" of a list of numbers, one a line.
spread() {
  sort -g | awk -v f="${1:-%.2f}" '{ a[NR] = $1 } END {
    if (NR == 0) { print "-"; exit }
    m = NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2
    printf f " [" f "–" f "]", m, a[1], a[NR] }'
}
# CPU seconds, elapsed seconds and peak memory of a command, on one line.
timed_line() { /usr/bin/time -f '%U %S %e %M' -o "$1" "${@:2}" >/dev/null 2>&1; }
# ms of CPU per presented frame (time file, frames a second), % of a core, MB; a line each.
ms_frame() { awk -v fps="$2" '{ printf "%.3f\n", 1000 * ($1 + $2) / ($3 * fps) }' "$1"; }
core() { awk '{ printf "%.1f\n", 100 * ($1 + $2) / $3 }' "$1"; }
rss() { awk '{ printf "%.1f\n", $4 / 1024 }' "$1"; }
divide() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f\n", a / b }'; }

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Fast-tapping play: Enter on the title, a tap every 2 frames, Enter every 300 frames (a
# new game after each game over). The cat selection and the shop: their title buttons.
fast_taps() {
  awk -v events="$1" 'BEGIN {
    print "30 key return"; n = 1
    for (f = 32; n < events; f += 2) { print f " tap 270 480"; n++; if (f % 300 == 0 && n < events) { print f " key return"; n++ } } }'
}
fast_taps $((seconds * 60)) >"$work/window.taps.txt"
echo "30 click Cat Select Button" >"$work/window.cats.txt"
echo "30 click Shop Button" >"$work/window.shop.txt"
window_frames=$((seconds * 60))
declare -A screen_args=(
  [bot]="--autoplay --seed 1"
  [taps]="--seed 1 --replay $work/window.taps.txt"
  [title]="--seed 1"
  [cats]="--seed 1 --replay $work/window.cats.txt"
  [shop]="--seed 1 --replay $work/window.shop.txt"
)
# The rate each screen draws at: play 60 a second, the screens without a game at most 30.
declare -A screen_rate=([bot]=60 [taps]=60 [title]=30 [cats]=30 [shop]=30)
screens="bot taps title cats shop"

if [[ -n $window ]]; then
  echo "figures: every screen in a window ${seconds} s, each run after one of the minimal program, $runs runs" >&2
  for run in $(seq "$runs"); do
    for screen in $screens; do
      timed_line "$work/w.minimal.$screen.$run" "$minimal" --seconds "$seconds" --window 540x960
      # shellcheck disable=SC2086
      timed_line "$work/w.$screen.$run" "$game" --window 540x960 --frames "$window_frames" \
        --profile-dir "$work/wprofile.$screen.$run" --log-level error ${screen_args[$screen]}
      m=$(ms_frame "$work/w.minimal.$screen.$run" 60)
      g=$(ms_frame "$work/w.$screen.$run" "${screen_rate[$screen]}")
      divide "$g" "$m" >>"$work/w.$screen.frame_ratio"
      divide "$(core "$work/w.$screen.$run")" "$(core "$work/w.minimal.$screen.$run")" >>"$work/w.$screen.second_ratio"
      echo "$g" >>"$work/w.$screen.ms"
      echo "$m" >>"$work/w.minimal.ms"
      core "$work/w.minimal.$screen.$run" >>"$work/w.minimal.core"
      rss "$work/w.$screen.$run" >>"$work/w.$screen.mb"
      rss "$work/w.minimal.$screen.$run" >>"$work/w.minimal.mb"
    done
  done
fi

echo "figures: headless fast-tap replay, the profile in memory and on disk in turn" >&2
fast_taps $((frames / 2)) >"$work/fast.txt"
headless_runs=$((runs < 3 ? runs : 3))
for run in $(seq "$headless_runs"); do
  "$game" --headless --frames "$frames" --seed 1 --replay "$work/fast.txt" --stats --log-level error >"$work/h.memory.$run"
  "$game" --headless --frames "$frames" --seed 1 --replay "$work/fast.txt" --stats --log-level error \
    --profile-dir "$work/hprofile.$run" >"$work/h.disk.$run"
  memory_fps=$(value sim_fps "$work/h.memory.$run")
  disk_fps=$(value sim_fps "$work/h.disk.$run")
  echo "$memory_fps" >>"$work/h.memory"
  echo "$disk_fps" >>"$work/h.disk"
  divide "$disk_fps" "$memory_fps" >>"$work/h.ratio"
done

echo "figures: peak memory of a replay of 400,000 events and of its first 1,000, in turn" >&2
fast_taps 400000 >"$work/long.txt"
head -n 1000 "$work/long.txt" >"$work/short.txt"
for run in $(seq "$headless_runs"); do
  timed_line "$work/r.long.$run" "$game" --headless --frames 800000 --seed 1 --replay "$work/long.txt" --log-level error
  timed_line "$work/r.short.$run" "$game" --headless --frames 800000 --seed 1 --replay "$work/short.txt" --log-level error
  rss "$work/r.long.$run" >>"$work/r.long"
  rss "$work/r.short.$run" >>"$work/r.short"
done
long_file_mb=$(du -b "$work/long.txt" | awk '{ printf "%.1f", $1 / 1e6 }')

echo "figures: one collision pass among 16 to 256 pickups" >&2
"$bench" --benchmark_filter='BM_CollisionPass' --benchmark_repetitions="$headless_runs" \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null >"$work/collisions.csv"
collisions=$(awk -F, '/_median"?,/ {
    n = $1; gsub(/"/, "", n); sub(/_median$/, "", n); sub(/.*[\/:]/, "", n)
    us = $4; if ($5 ~ /ns/) us /= 1000; else if ($5 ~ /ms/) us *= 1000
    printf "%s%d: %.2f µs (%.1f ns each)", sep, n, us, 1000 * us / n; sep = "; " }' "$work/collisions.csv")

echo "figures: pixels filled a frame on each screen (the screenshot replays)" >&2
"$fill" --window 540x960 "$repo"/docs/screenshots/*.txt 2>/dev/null >"$work/fill.txt"
fills=$(awk '
  /^[^ ].*\.txt \(/ { n = $1; sub(/.*\//, "", n); sub(/\.txt$/, "", n) }
  /^fill_screens_p50:/ { p = $2 }
  /^fill_screens_max:/ { printf "%s%s %s (max %s)", sep, n, p, $2; sep = "; " }' "$work/fill.txt")

named() { case $1 in
  bot) echo "play with the bot" ;; taps) echo "play with a tap every 2 frames" ;; title) echo "title" ;;
  cats) echo "cat selection" ;; shop) echo "shop" ;; esac; }
echo
echo "Every screen against the minimal program ($runs alternating runs of ${seconds} s each way; p50 [min–max]; presented frames are the run's seconds times the screen's drawing rate, as the game counts none):"
echo
echo "| figure | now | goal |"
echo "|---|---|---|"
if [[ -n $window ]]; then
  for screen in $screens; do
    rate=${screen_rate[$screen]}
    echo "| CPU per presented frame, $(named "$screen") (drawn at $rate a second) | $(spread <"$work/w.$screen.frame_ratio")× per frame ($(spread '%.2f' <"$work/w.$screen.ms") ms); $(spread <"$work/w.$screen.second_ratio")× per second | ≤ 1.5× |"
  done
  echo "| the minimal program itself (60 a second) | $(spread <"$work/w.minimal.ms") ms a frame, $(spread '%.0f' <"$work/w.minimal.core") % of a core | — |"
  echo "| window peak memory, fast-tapping play | $(spread '%.1f' <"$work/w.taps.mb") MB (minimal $(spread '%.1f' <"$work/w.minimal.mb")) | ≤ 110 MB |"
else
  echo "| window figures | skipped: no display | — |"
fi
echo "| allocations in a frame after warm-up, a tap every 2 frames through title, play, game over, cat selection and shop | $screens_allocs (worst of $screens_frames frames: frame $screens_at, $screens_where) | 0 |"
echo "| headless rate with the profile on disk (\`--profile-dir\`), fast-tap replay ($frames frames) | $(spread '%.0f' <"$work/h.disk")/s against $(spread '%.0f' <"$work/h.memory") in memory: $(spread <"$work/h.ratio")× | within 5 % of in memory |"
echo "| memory of a replay of 400,000 events ($long_file_mb MB of file) | $(spread '%.1f' <"$work/r.long") MB against $(spread '%.1f' <"$work/r.short") MB for its first 1,000 | as a short one |"
echo "| one collision pass, pickups on screen (median of $headless_runs) | $collisions | grows linearly from 16 to 256 |"
echo "| pixels filled a frame, in screens of 540 × 960 (p50 of the replay's frames) | $fills | ≤ 1.5 |"
