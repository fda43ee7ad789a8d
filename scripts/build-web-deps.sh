#!/usr/bin/env bash
# Builds the libraries the browser build links, from Debian's own source packages, into
# build/web/deps (include/ and lib/), with Debian's emscripten.
#   scripts/build-web-deps.sh
# SDL2, Bullet, FreeType and SQLite have no emscripten port on this machine, so each comes
# from `apt-get source` and is built as a static library; OpenAL and GLES 3 are emscripten's own.
# Run again, it does nothing: each library carries a stamp naming the source it was built from.
# Root (or sudo) is needed only the first time, for the packages and the deb-src entry.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh" "$root/scripts/web/packages.txt"
source "$root/scripts/web/env.sh"

jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
libs=(libsdl2 bullet freetype sqlite3)
obj="$WEB_BUILD/obj"
log="$WEB_BUILD/deps.log"

say() { echo "build-web-deps: $*" >&2; }
as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"
  elif command -v sudo >/dev/null; then sudo "$@"
  else echo "build-web-deps: need root or sudo for: $*" >&2; exit 1
  fi
}
built() { [[ -f "$WEB_DEPS/.built-$1" ]]; }

web_prepare_cache

# The header-only libraries the game includes come from the machine's own Debian packages;
# a folder of links to just those keeps the host's C library headers off emcc's path.
mkdir -p "$WEB_DEPS/include/host"
for dir in glm nlohmann spdlog fmt CLI stb tweeny; do
  ln -sfn "/usr/include/$dir" "$WEB_DEPS/include/host/$dir"
done

pending=()
for lib in "${libs[@]}"; do built "$lib" || pending+=("$lib"); done
if [[ ${#pending[@]} -eq 0 ]]; then
  say "all built in $WEB_DEPS"
  exit 0
fi

# apt-get source needs deb-src entries: the same mirrors, suites and components the machine
# installs its binary packages from (deb822 stanzas and one-line entries alike).
src_list=/etc/apt/sources.list.d/shatterhouse-web-src.sources
ensure_deb_src() {
  apt-cache showsrc "${pending[0]}" 2>/dev/null | grep -q '^Package:' && return 0
  local tmp
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" && "$f" != "$src_list" ]] || continue
    # Only stanzas that carry binary packages and no source entry of their own.
    awk 'BEGIN { RS=""; ORS="\n\n" }
         /(^|\n)Types:[^\n]*deb([ \t\n]|$)/ && !/(^|\n)Types:[^\n]*deb-src/ {
           gsub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f" >>"$tmp"
  done
  if [[ -f /etc/apt/sources.list ]]; then
    grep -E '^deb[[:space:]]' /etc/apt/sources.list | sed -E 's/^deb[[:space:]]+(\[[^]]*\][[:space:]]+)?/Types: deb-src\nURIs: /' \
      | awk '/^URIs:/ { print "URIs: " $2; print "Suites: " $3; c=""; for (i=4;i<=NF;i++) c=c (i>4?" ":"") $i;
                       print "Components: " c; print ""; next } { print }' >>"$tmp"
  fi
  [[ -s "$tmp" ]] || { echo "build-web-deps: no deb entries to derive deb-src from" >&2; rm -f "$tmp"; exit 1; }
  say "adding deb-src entries ($src_list)"
  as_root install -m 0644 "$tmp" "$src_list"
  rm -f "$tmp"
  as_root apt-get update -q >>"$log" 2>&1
}

# The unpacked source folder of a Debian source package (its upstream name differs per package).
src_dir() {
  local lib=$1 dir
  dir=$(find "$WEB_SRC" -maxdepth 1 -type d -name "$lib-[0-9]*" | sort | tail -n 1)
  echo "$dir"
}
fetch() {
  local lib=$1 dir
  dir=$(src_dir "$lib")
  [[ -n "$dir" && -f "$dir/.web-fetched" ]] && { echo "$dir"; return; }
  ensure_deb_src
  mkdir -p "$WEB_SRC"
  say "apt-get source $lib"
  (cd "$WEB_SRC" && apt-get source -q "$lib" >>"$log" 2>&1) || { tail -n 20 "$log" >&2; exit 1; }
  dir=$(src_dir "$lib")
  [[ -n "$dir" ]] || { echo "build-web-deps: apt-get source $lib unpacked nothing I can find" >&2; exit 1; }
  echo "$lib" >"$dir/.web-fetched"
  echo "$dir"
}

cmake_lib() {
  local lib=$1 dir=$2; shift 2
  rm -rf "${obj:?}/$lib"
  emcmake cmake -S "$dir" -B "$obj/$lib" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$WEB_DEPS" -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1
  cmake --build "$obj/$lib" -j "$jobs" >>"$log" 2>&1
  cmake --install "$obj/$lib" >>"$log" 2>&1
}

build_libsdl2() {
  cmake_lib libsdl2 "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}
build_bullet() {
  # The physics the game links natively: dynamics, collision, soft bodies, linear maths, single
  # precision as Debian's own package has it.
  cmake_lib bullet "$1" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_EXTRAS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF \
    -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
}
build_freetype() {
  # The font is one OpenType file the page ships; no compressed or colour-bitmap fonts.
  cmake_lib freetype "$1" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_sqlite3() {
  # Debian's source is SQLite's full tree; its own makefile generates the one-file build with
  # the host's compiler and Tcl, and emcc compiles that file. One thread: the browser build has one.
  local dir=$1 gen="$obj/sqlite3-gen" version
  rm -rf "$gen" && mkdir -p "$gen"
  (cd "$gen" && "$dir/configure" --disable-tcl >>"$log" 2>&1 && make -j "$jobs" sqlite3.c >>"$log" 2>&1)
  emcc -O2 -c "$gen/sqlite3.c" -o "$gen/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_FOREIGN_KEYS=0 -DSQLITE_ENABLE_FTS5=0 >>"$log" 2>&1
  mkdir -p "$WEB_DEPS/lib/pkgconfig" "$WEB_DEPS/include"
  rm -f "$WEB_DEPS/lib/libsqlite3.a"
  emar rcs "$WEB_DEPS/lib/libsqlite3.a" "$gen/sqlite3.o"
  cp "$gen/sqlite3.h" "$dir/src/sqlite3ext.h" "$WEB_DEPS/include/"
  version=$(cat "$dir/VERSION")
  cat >"$WEB_DEPS/lib/pkgconfig/sqlite3.pc" <<PC
prefix=$WEB_DEPS
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: SQLite
Description: SQL database engine (browser build, one thread)
Version: $version
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
PC
}

for lib in "${pending[@]}"; do
  dir=$(fetch "$lib")
  say "building $lib from $(basename "$dir")"
  start=$SECONDS
  trap 'echo "build-web-deps: $lib failed; the log is $log" >&2; tail -n 30 "$log" >&2' ERR
  "build_$lib" "$dir"
  trap - ERR
  basename "$dir" >"$WEB_DEPS/.built-$lib"
  say "$lib built in $((SECONDS - start)) s"
done
say "all built in $WEB_DEPS"
