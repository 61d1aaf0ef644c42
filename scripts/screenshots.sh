#!/usr/bin/env bash
# Pictures made by the game itself: each shot is a replay file whose first line holds the
# game's flags ("# flags: --window 360x640 --seed 1 --frames 90"); the game plays it
# headless and draws its last frame with --screenshot into the PNG beside it. Lines
# "# expect: TEXT" name what the last frame's --trace line must hold, such as
# "# expect: \"scene\":\"ShopScene\"".
#
#   bash scripts/screenshots.sh               the README's screenshots (docs/screenshots/)
#   bash scripts/screenshots.sh --references  the render test's reference frames
#                                             (tests/render/references/)
#   bash scripts/screenshots.sh --all         both, after new art or a new screen
#   bash scripts/screenshots.sh DIR           the shots of another folder
#
# It builds build/release first (configuring it when there is none); JETPURR=path runs
# another program instead. It stops with a message on the first shot that goes wrong: a
# run that fails, an error or a warning in the game's log (a "click NAME" on a button
# that is not there says so, as does a missing sprite), no picture, a last frame not as
# expected.
set -euo pipefail
# The shots are of the English game, whatever the locale of whoever makes them: each
# shot's new profile speaks the system's language.
export LANGUAGE=en

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
case "${1:-}" in
  "") folders=("$here/docs/screenshots") ;;
  --references) folders=("$here/tests/render/references") ;;
  --all) folders=("$here/docs/screenshots" "$here/tests/render/references") ;;
  -*) echo "usage: bash scripts/screenshots.sh [--references | --all | DIR]" >&2; exit 2 ;;
  *) folders=("$(cd "$1" && pwd)") ;;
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
trace=$(mktemp)
trap 'rm -f "$log" "$trace"' EXIT
shopt -s nullglob
shots=()
for folder in "${folders[@]}"; do
  found=("$folder"/*.txt)
  if [ ${#found[@]} -eq 0 ]; then
    echo "screenshots: no shots (*.txt) in $folder" >&2
    exit 1
  fi
  shots+=("${found[@]}")
done

for replay in "${shots[@]}"; do
  name=$(basename "$replay" .txt)
  png="${replay%.txt}.png"
  first=$(head -n 1 "$replay")
  if [[ "$first" != "# flags: "* ]]; then
    echo "screenshots: $replay: the first line must be '# flags: ...' (the game's flags)" >&2
    exit 1
  fi
  read -r -a flags <<< "${first#"# flags: "}"
  rm -f "$png"
  if ! SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
      "$JETPURR" --headless "${flags[@]}" --replay "$replay" --trace "$trace" --screenshot "$png" > "$log" 2>&1; then
    cat "$log" >&2
    echo "screenshots: $name: the game failed (above)" >&2
    exit 1
  fi
  # A click that found no button is an error line; a missing sprite or font a warning.
  if grep -q '^\[\(error\|warning\)\]' "$log"; then
    grep '^\[\(error\|warning\)\]' "$log" >&2
    rm -f "$png"
    echo "screenshots: $name: the game logged the faults above; no picture kept" >&2
    exit 1
  fi
  if [ ! -s "$png" ]; then
    echo "screenshots: $name: no picture was written" >&2
    exit 1
  fi
  # "# expect: TEXT" lines: the last frame's trace line holds each TEXT, so a shot whose
  # replay no longer reaches its screen (the cat died sooner, a scene moved) says so.
  last=$(tail -n 1 "$trace")
  while IFS= read -r expected; do
    if [[ "$last" != *"$expected"* ]]; then
      rm -f "$png"
      echo "screenshots: $name: the last frame is not as the shot expects ($expected):" >&2
      echo "$last" >&2
      exit 1
    fi
  done < <(sed -n 's/^# expect: //p' "$replay")
  echo "$png"
done
