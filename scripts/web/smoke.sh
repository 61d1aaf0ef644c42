#!/usr/bin/env bash
# Compiles scripts/web/smoke.c with emcc against the cached web libraries (building them
# first if missing) into build/web-smoke/, then runs it under Node, and with --browser
# also in headless Chromium (WebGL through SwiftShader, Web Audio), served from loopback.
#
#   bash scripts/web/smoke.sh [--browser] [-j N]
set -euo pipefail
shopt -s inherit_errexit

browser=0
if [ "${1:-}" = "--browser" ]; then
  browser=1
  shift
fi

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
echo "Under Node:"
node "$out/smoke.js" --dummy-video
[ "$browser" -eq 1 ] || exit 0

# emcc's own page writer fails in its HTML minifier with Debian's Node modules: the page
# is written here. What the program prints goes into the page, which Chromium dumps.
cat >"$out/smoke.html" <<'HTML'
<!doctype html>
<html><head><meta charset="utf-8"><title>smoke</title></head>
<body><canvas id="canvas" width="64" height="64"></canvas><pre id="out"></pre>
<script>
var Module = {
  canvas: document.getElementById('canvas'),
  print: function (text) { document.getElementById('out').textContent += text + '\n'; },
  printErr: function (text) { document.getElementById('out').textContent += text + '\n'; }
};
</script>
<script src="smoke.js"></script>
</body></html>
HTML
chrome=$(command -v chromium || true)
if [ -z "$chrome" ]; then
  echo "No chromium on PATH (Debian's package: chromium)." >&2
  exit 1
fi
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out" >"$out/server.log" 2>&1 &
server=$!
profile=$(mktemp -d)
trap 'kill "$server" 2>/dev/null; rm -rf "$profile"' EXIT
for _ in $(seq 50); do
  python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 1)" 2>/dev/null && break
  sleep 0.1
done
# Chromium refuses to start as root without --no-sandbox; users are not root.
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
echo "In headless Chromium:"
timeout 120 "$chrome" --headless "${sandbox[@]}" --disable-gpu --disable-quic --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync \
  --user-data-dir="$profile" --use-angle=swiftshader --enable-unsafe-swiftshader \
  --autoplay-policy=no-user-gesture-required --virtual-time-budget=10000 \
  --dump-dom "http://127.0.0.1:$port/smoke.html" 2>"$out/chromium.log" >"$out/page.html"
python3 - "$out/page.html" <<'PY'
import html, re, sys
page = open(sys.argv[1]).read()
found = re.search(r'<pre id="out">(.*?)</pre>', page, re.S)
text = html.unescape(found.group(1)) if found else ""
print(text, end="")
sys.exit(0 if re.search(r"^\d+ passed, 0 failed$", text, re.M) else 1)
PY
