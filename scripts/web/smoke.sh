#!/usr/bin/env bash
# Compiles scripts/web/smoke.c with emcc against the cached web libraries (building them
# first if missing) into build/web-smoke/, then runs it under Node.
#
#   bash scripts/web/smoke.sh [-j N]
set -euo pipefail
shopt -s inherit_errexit

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=scripts/web/toolchain.sh
. "$here/toolchain.sh"

bash "$here/libraries.sh" "$@"
web_toolchain_env
prefix=$(web_cache_dir)/prefix
out="$root/build/web-smoke"
mkdir -p "$out"

# The .a files by path: "-lSDL2_mixer" and the like would make emcc reach for its own
# ports, which are not there offline. The font is packed into the in-memory file system.
emcc -O2 -std=c11 -Wall -Wextra -I"$prefix/include" -I"$prefix/include/SDL2" \
  "$here/smoke.c" -o "$out/smoke.js" \
  "$prefix/lib/libSDL2_ttf.a" "$prefix/lib/libharfbuzz.a" "$prefix/lib/libfreetype.a" \
  "$prefix/lib/libSDL2_mixer.a" "$prefix/lib/libvorbisfile.a" "$prefix/lib/libvorbisenc.a" \
  "$prefix/lib/libvorbis.a" "$prefix/lib/libogg.a" "$prefix/lib/libSDL2.a" \
  "$prefix/lib/libpng16.a" "$prefix/lib/libz.a" "$prefix/lib/libsqlite3.a" \
  -sALLOW_MEMORY_GROWTH=1 \
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['\$autoResumeAudioContext','\$dynCall']" \
  --embed-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/font.ttf
ls -l "$out/smoke.js" "$out/smoke.wasm"
node "$out/smoke.js" --dummy-video
