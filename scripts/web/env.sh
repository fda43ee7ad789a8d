# shellcheck shell=bash
# Sourced by the browser build's scripts: where its tools, cache and libraries live.
#   source scripts/web/env.sh
# Debian's emscripten ships its system libraries in a read-only, frozen cache. A copy under
# build/web/ lets emcc build the variants it lacks (other GL modes, other link flags) there.
web_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export WEB_BUILD="$web_root/build/web"
export WEB_SRC="$WEB_BUILD/src"
export WEB_DEPS="$WEB_BUILD/deps"
export EM_CACHE="$WEB_BUILD/emcache"
export EM_FROZEN_CACHE=
# emcc's JavaScript optimiser needs acorn, which Debian keeps in its own node modules folder.
export NODE_PATH=/usr/share/nodejs
# emcmake hands CMake its toolchain; pkg-config and find_package look only in our prefix.
export PKG_CONFIG_LIBDIR="$WEB_DEPS/lib/pkgconfig"
export PKG_CONFIG_PATH=

# Copies the frozen cache once per emscripten version; the stamp says which one it came from.
web_prepare_cache() {
  local system version stamp
  system=$(env -u EM_CACHE -u EM_FROZEN_CACHE em-config CACHE)
  version=$(dpkg-query -W -f='${Version}' emscripten)
  stamp="$EM_CACHE/.copied-from-$version"
  [[ -f "$stamp" ]] && return 0
  rm -rf "$EM_CACHE"
  mkdir -p "$WEB_BUILD"
  cp -a "$system" "$EM_CACHE"
  chmod -R u+w "$EM_CACHE"
  touch "$stamp"
}
