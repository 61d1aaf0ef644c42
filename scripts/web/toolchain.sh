# shellcheck shell=bash
# Sourced by the web build's scripts: what Debian's emscripten needs around it, and where
# the libraries built with it are kept.

# emcc's JavaScript optimizer imports acorn, which Debian installs as a Node module outside
# Node's default search path. Node 20's built-in fetch() makes emscripten's output (and the
# test programs that autotools and CMake compile and run) try to fetch the .wasm by URL
# from a file path, which fails; without it they read the file.
web_toolchain_env() {
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  case " ${NODE_OPTIONS:-} " in
    *" --no-experimental-fetch "*) ;;
    *) export NODE_OPTIONS="${NODE_OPTIONS:+$NODE_OPTIONS }--no-experimental-fetch" ;;
  esac
}

# One cache per emscripten version (and Debian revision of it): objects from another
# compiler version are not mixed in.
web_cache_dir() {
  local version
  version=$(dpkg-query -W -f='${Version}' emscripten | tr '~:' '-_')
  echo "${JETPURR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/jetpurr/web}/emscripten-$version"
}
