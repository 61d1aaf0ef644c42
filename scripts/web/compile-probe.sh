#!/usr/bin/env bash
# Compiles each of the game's C++ files (all but the SDL desktop platform) with em++, the
# flags taken from a host configure's compile_commands.json, and sorts out which compile
# and which do not, as they are: a map of what the web build still has to solve, not a
# build.
#
#   bash scripts/web/compile-probe.sh [-j N]   logs in build/web-probe/logs/
set -euo pipefail
shopt -s inherit_errexit

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=scripts/web/toolchain.sh
. "$here/toolchain.sh"

jobs=$(nproc 2>/dev/null || echo 2)
while [ $# -gt 0 ]; do
  case $1 in
    -j) jobs=$2; shift 2 ;;
    *) echo "usage: bash scripts/web/compile-probe.sh [-j N]" >&2; exit 2 ;;
  esac
done

web_toolchain_env
prefix=$(web_cache_dir)/prefix
[ -f "$prefix/include/sqlite3.h" ] || bash "$here/libraries.sh" -j "$jobs"
out="$root/build/web-probe"
host="$out/host"
rm -rf "$out/logs" "$out/objects" "$out/headers" "$out/commands"
mkdir -p "$out/logs" "$out/objects" "$out/headers"
cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  -DJETPURR_TESTS=OFF >/dev/null
# Header-only libraries come from the host's packages; the host's include folder itself
# (glibc's headers) must not be seen by em++.
ln -s /usr/include/nlohmann "$out/headers/nlohmann"
ln -s /usr/include/CLI "$out/headers/CLI"
# One small script per source file, the em++ command with the host's defines and include
# folders, quoted as they were.
mkdir -p "$out/commands"
python3 - "$host/compile_commands.json" "$root" "$out" "$prefix" <<'PY'
import json, shlex, sys
database, root, out, prefix = sys.argv[1:]
for entry in json.load(open(database)):
    source = entry["file"]
    relative = source[len(root) + 1:]
    if not relative.startswith("src/") or relative.startswith("src/platform/sdl/"):
        continue
    name = relative.replace("/", "_")
    flags = [w for w in shlex.split(entry["command"])[1:] if w.startswith(("-D", "-I", "-std="))]
    command = ["em++", *flags, "-I" + prefix + "/include", "-I" + out + "/headers",
               "-O0", "-c", source,
               "-o", out + "/objects/" + name + ".o"]
    with open(out + "/commands/" + name + ".sh", "w") as script:
        script.write(f"if {shlex.join(command)} >{shlex.quote(out + '/logs/' + name + '.log')} 2>&1; "
                     f"then echo 'ok   {relative}'; else echo 'FAIL {relative}'; fi\n")
PY

find "$out/commands" -name '*.sh' -print0 | xargs -0 -n 1 -P "$jobs" bash | sort -k2 >"$out/summary"
cat "$out/summary"
echo "$(grep -c '^ok' "$out/summary" || true) compile, $(grep -c '^FAIL' "$out/summary" || true) do not; logs: $out/logs/"
