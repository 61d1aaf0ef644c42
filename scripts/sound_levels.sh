#!/usr/bin/env bash
# Peak and RMS levels of every built clip, and of the loudest moments the game mixes,
# measured with sox. Prints a Markdown table (the one in docs/sound.md).
#   bash scripts/sound_levels.sh [BUILD_DIR]     (default build/release)
set -euo pipefail
build=${1:-build/release}
sound="$build/assets/sound"
command -v sox >/dev/null || { echo "sox is needed: sudo apt-get install sox" >&2; exit 1; }
[ -d "$sound" ] || { echo "no built sounds in $sound: build first" >&2; exit 1; }

# "peak rms length" of a clip (the built Ogg Vorbis, or the WAV of a mix): dBFS, dBFS, seconds.
levels() {
  sox "$1" -n stats 2>&1 | awk '/^Pk lev dB/ {p = $4} /^RMS lev dB/ {r = $4} /^Length s/ {l = $3}
                                END {printf "%s %s %s", p, r, l}'
}
row() {
  read -r peak rms length <<<"$(levels "$2")"
  printf '| %s | %s | %s | %.2f |\n' "$1" "$peak" "$rms" "$length"
}

echo '| clip | peak dBFS | RMS dBFS | seconds |'
echo '|---|---|---|---|'
for clip in "$sound"/music/*.ogg "$sound"/sfx/*.ogg; do
  row "${clip#"$sound"/}" "$clip"
done

# The moments with the most sounding at once, each clip at the volume its scene plays it
# with (see src/scenes/*Audio*.cpp, GameScenePlayer.cpp, CatSelectSceneUi.cpp); the mixer
# adds voices the same way and clips only above full scale.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mix() {
  local name=$1; shift
  local args=()
  while [ $# -gt 0 ]; do args+=(-v "$1" "$sound/$2.ogg"); shift 2; done
  sox -m "${args[@]}" "$tmp/mix.wav" 2>/dev/null
  row "mix: $name" "$tmp/mix.wav"
}
mix "play: jetpack + tap + coin + shield coin + shield burst" \
  0.35 sfx/jetpack_loop 0.8 sfx/tap_1 0.7 sfx/coin_1 0.9 sfx/qz_sfx_game_coin_shield 0.9 sfx/qz_sfx_game_shieldBurst
mix "play, low on fuel: jetpack + tap + coin + low-fuel beep + shield burst" \
  0.35 sfx/jetpack_loop 0.8 sfx/tap_1 0.7 sfx/coin_1 0.6 sfx/low_fuel 0.9 sfx/qz_sfx_game_shieldBurst
mix "game over: sting + loop + cat's cry" \
  0.8 music/gameover_sting 1.0 music/gameover_loop 0.9 sfx/qz_sfx_game_gameoverCAT
mix "title: intro + play press + tap" \
  0.7 music/intro 0.9 sfx/qz_sfx_title_play_press 0.8 sfx/tap_1
mix "menu: menu loop + play press + tap" \
  1.0 music/menu_loop 0.9 sfx/qz_sfx_title_play_press 0.8 sfx/tap_1
mix "cat select: ambience + tap + padlock" \
  0.6 music/cat_select_ambience 0.8 sfx/tap_1 0.9 sfx/qz_sfx_cats_padlock
