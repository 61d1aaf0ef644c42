#!/usr/bin/env bash
# Pictures made by the game itself: each shot is a replay file whose first line holds the
# game's flags ("# flags: --window 360x640 --seed 1 --frames 90"); the game plays it
# headless and draws its last frame with --screenshot into the PNG beside it.
#
#   bash scripts/screenshots.sh               the README's screenshots (docs/screenshots/)
#   bash scripts/screenshots.sh --references  the render test's reference frames
#                                             (tests/render/references/)
#   bash scripts/screenshots.sh DIR           the shots of another folder
#
# It builds build/release first (configuring it when there is none); JETPURR=path runs
# another program instead. It stops with a message on the first shot that goes wrong: a
# run that fails, an error in the game's log (a "click NAME" on a button that is not
# there says so), no picture.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
case "${1:-}" in
  "") folder="$here/docs/screenshots" ;;
  --references) folder="$here/tests/render/references" ;;
  -*) echo "usage: bash scripts/screenshots.sh [--references | DIR]" >&2; exit 2 ;;
  *) folder=$(cd "$1" && pwd) ;;
esac

if [ -z "${JETPURR:-}" ]; then
  build="$here/build/release"
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
  fi
  cmake --build "$build" --target jetpurr
  JETPURR="$build/jetpurr"
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
shopt -s nullglob
shots=("$folder"/*.txt)
if [ ${#shots[@]} -eq 0 ]; then
  echo "screenshots: no shots (*.txt) in $folder" >&2
  exit 1
fi

for replay in "${shots[@]}"; do
  name=$(basename "$replay" .txt)
  png="$folder/$name.png"
  first=$(head -n 1 "$replay")
  if [[ "$first" != "# flags: "* ]]; then
    echo "screenshots: $replay: the first line must be '# flags: ...' (the game's flags)" >&2
    exit 1
  fi
  read -r -a flags <<< "${first#"# flags: "}"
  rm -f "$png"
  if ! SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
      "$JETPURR" --headless "${flags[@]}" --replay "$replay" --screenshot "$png" > "$log" 2>&1; then
    cat "$log" >&2
    echo "screenshots: $name: the game failed (above)" >&2
    exit 1
  fi
  if grep -q '^\[error\]' "$log"; then
    grep '^\[error\]' "$log" >&2
    rm -f "$png"
    echo "screenshots: $name: the game logged errors (above); no picture kept" >&2
    exit 1
  fi
  if [ ! -s "$png" ]; then
    echo "screenshots: $name: no picture was written" >&2
    exit 1
  fi
  echo "$png"
done
