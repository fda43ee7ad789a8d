#!/usr/bin/env bash
# Builds the browser page: the game compiled to WebAssembly with Debian's emscripten, and the
# site to serve, in build/web/site/ (the page from web/page/ as it stands, shatterhouse.js,
# shatterhouse.wasm and shatterhouse.data: the assets at /assets and the font cut down to the
# game's characters at /font/ui.otf).
#   scripts/build-web.sh
# The libraries come first (scripts/build-web-deps.sh, which does nothing when they are built).
# Only the game is built: no tests, benchmarks or tools. Jobs: CMAKE_BUILD_PARALLEL_LEVEL, else
# one per core.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/build-web-deps.sh"
source "$root/scripts/web/env.sh"

jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
game="$WEB_BUILD/game"
site="$WEB_BUILD/site"
say() { echo "build-web: $*" >&2; }

if [[ ! -f "$game/build.ninja" ]]; then
  # -O2 rather than CMake's -O3 for Release: as fast here, and smaller.
  emcmake cmake -S "$root" -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DSH_WEB_DEPS="$WEB_DEPS" >"$WEB_BUILD/configure.log" 2>&1 \
    || { tail -n 30 "$WEB_BUILD/configure.log" >&2; exit 1; }
fi
cmake --build "$game" --target shatterhouse -j "$jobs"

rm -rf "$site"
mkdir -p "$site"
if [[ -d "$root/web/page" ]]; then
  cp -a "$root/web/page/." "$site/"
else
  say "no web/page/ in this tree: the site has the game's files only"
fi
for f in shatterhouse.js shatterhouse.wasm shatterhouse.data; do
  cp "$game/app/$f" "$site/$f"
done

echo "$site"
printf '%-20s %12s %12s\n' file bytes 'gzip -9' >&2
total=0 totalz=0
for f in "$site"/*; do
  [[ -f "$f" ]] || continue
  raw=$(stat -c %s "$f") z=$(gzip -9 -c "$f" | wc -c)
  total=$((total + raw)) totalz=$((totalz + z))
  printf '%-20s %12d %12d\n' "$(basename "$f")" "$raw" "$z" >&2
done
printf '%-20s %12d %12d\n' total "$total" "$totalz" >&2
