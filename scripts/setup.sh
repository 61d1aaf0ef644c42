#!/usr/bin/env bash
# One command from a fresh Debian 12 checkout to a running game or a tested build.
#
#   bash scripts/setup.sh play [game flags...]   install what is missing, build, start the game
#   bash scripts/setup.sh test                   install what is missing, build, run every test
#                                                (a release build, then ASan + UBSan), with
#                                                every compiler warning an error; each test
#                                                program also runs whole, shuffled, twice;
#                                                then a short soak and a minute of each fuzzer
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=${1:-}
[ $# -gt 0 ] && shift

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libpng-dev libsdl2-ttf-dev libsdl2-mixer-dev libvorbis-dev libogg-dev
  libsqlite3-dev nlohmann-json3-dev libcli11-dev
  librsvg2-bin optipng fonts-dejavu-core
)
# The install test checks the menu entry, the metainfo and the manual page with these;
# the fuzzers are built with clang and its libFuzzer; the crash test kills the game with
# strace.
test_packages=(libgtest-dev libbenchmark-dev desktop-file-utils appstream groff-base clang libclang-rt-14-dev strace)

usage() {
  echo "usage: bash scripts/setup.sh play [game flags...] | test" >&2
  exit 2
}

install_missing() {
  local missing=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "These Debian packages are missing. Install them, then run this again:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}

jobs() { nproc 2>/dev/null || echo 2; }

build() { # build DIR [cmake args...]
  local dir=$1
  shift
  cmake -S "$here" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$(jobs)"
}

run_tests() { # run_tests DIR
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    ctest --test-dir "$1" --output-on-failure -j "$(jobs)" --timeout 300
  run_whole_programs "$1"
}

# ctest runs each test in a process of its own. Here every test program runs whole,
# twice over, in a shuffled order, so that a test leaning on what another left behind
# in the process fails. The programs run side by side; a failing one is shown whole,
# with the seed that reproduces its order (--gtest_random_seed).
run_whole_programs() { # run_whole_programs DIR
  local logs program pids=() names=() failed=0 i
  logs=$(mktemp -d)
  for program in "$1"/tests/tests_*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
      "$program" --gtest_shuffle --gtest_repeat=2 >"$logs/$(basename "$program")" 2>&1 &
    pids+=($!)
    names+=("$(basename "$program")")
  done
  for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
      echo "== ${names[$i]} failed when run whole, shuffled and repeated:" >&2
      cat "$logs/${names[$i]}" >&2
      failed=1
    fi
  done
  rm -rf "$logs"
  [ "$failed" -eq 0 ] || exit 1
  echo "Every test program passed whole, shuffled and repeated."
}

case "$mode" in
  play)
    install_missing "${packages[@]}"
    # A newer compiler's new warning must not keep anyone from playing.
    build "$here/build/release" -DCMAKE_BUILD_TYPE=Release -DJETPURR_WERROR=OFF -DJETPURR_TESTS=OFF -DJETPURR_BENCH=OFF
    exec "$here/build/release/jetpurr" "$@"
    ;;
  test)
    install_missing "${packages[@]}" "${test_packages[@]}"
    echo "== Release build and tests"
    build "$here/build/release" -DCMAKE_BUILD_TYPE=Release -DJETPURR_WERROR=ON -DJETPURR_TESTS=ON -DJETPURR_BENCH=ON
    run_tests "$here/build/release"
    echo "== AddressSanitizer + UndefinedBehaviorSanitizer build and tests"
    build "$here/build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DJETPURR_WERROR=ON -DJETPURR_SANITIZE=ON -DJETPURR_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      run_tests "$here/build/sanitize"
    echo "== Soak: bot games in the sanitizer build"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$here/build/sanitize/tools/harness/jetpurr_soak" --games "${JETPURR_SOAK_GAMES:-200}" --processes 2
    echo "== Fuzzing: each target from its seeds"
    bash "$here/scripts/fuzz.sh" --seconds "${JETPURR_FUZZ_SECONDS:-60}"
    echo "All tests passed in both builds, the soak and the fuzzers."
    ;;
  *) usage ;;
esac
