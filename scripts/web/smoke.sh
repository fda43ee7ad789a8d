#!/usr/bin/env bash
# Builds the browser smoke program against build/web/deps and runs it in headless Chromium:
# SDL2 with WebGL 2, OpenAL, Bullet, FreeType and SQLite on IndexedDB, under the browser's
# frame callback. Exits non-zero when any check fails.
#   scripts/web/smoke.sh            page in build/web/smoke, screenshot build/web/smoke/screen.png
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
"$root/scripts/build-web-deps.sh"
source "$root/scripts/web/env.sh"

out="$WEB_BUILD/smoke"
mkdir -p "$out/font"
# The glyphs the smoke draws, cut from the CJK font (Debian's python3 has fontTools).
/usr/bin/python3 -m fontTools.subset /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc \
  --font-number=0 --text="碎屋 Shatterhouse" --output-file="$out/font/smoke.otf"

start=$SECONDS
em++ -std=c++20 -O2 -Wall -Wextra "$root/web/smoke/smoke.cpp" -o "$out/smoke.js" \
  -I"$WEB_DEPS/include" -I"$WEB_DEPS/include/SDL2" -I"$WEB_DEPS/include/bullet" -I"$WEB_DEPS/include/freetype2" \
  -L"$WEB_DEPS/lib" -lSDL2 -lBulletDynamics -lBulletCollision -lLinearMath -lfreetype -lsqlite3 \
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal -lidbfs.js -sFORCE_FILESYSTEM=1 \
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web --preload-file "$out/font/smoke.otf@/font/smoke.otf"
cp "$root/web/smoke/index.html" "$out/index.html"
echo "smoke: built in $((SECONDS - start)) s: $(du -b "$out/smoke.wasm" "$out/smoke.js" "$out/smoke.data" | awk '{ printf "%s%s %d B", sep, $2, $1; sep=", " }' | sed "s|$out/||g")"

[[ -d "$root/web/node_modules/puppeteer-core" ]] || (cd "$root/web" && npm ci --no-audit --no-fund)
node "$root/web/smoke/run.mjs" "$out" "$out/screen.png"
