#!/usr/bin/env bash
# Saves in the browser count as saved only once IndexedDB has them: the store alone on a page
# (tools/saves/web/), loaded in Debian's headless Chromium, reloaded mid-run again and again.
#   tools/saves/web-trials.sh [RELOADS]      (default 20 with each clock)
# Builds the browser libraries when missing (scripts/build-web-deps.sh, once, a few minutes),
# links the page into build/web/saves and runs tools/saves/web/reload_trials.mjs over it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
"$root/scripts/build-web-deps.sh"
source "$root/scripts/web/env.sh"
web_prepare_cache

out="$WEB_BUILD/saves"
mkdir -p "$out"
settings="$root/runtime/settings"
em++ -std=c++20 -O2 -Wall -Wextra -fwasm-exceptions -I"$root" -I"$WEB_DEPS/include" \
  "$root/tools/saves/web/save_page.cpp" "$settings/settings_store.cpp" "$settings/settings.cpp" \
  "$settings/durability_hook.cpp" "$settings/sync_coalescer.cpp" "$settings/idbfs_sync.cpp" \
  -o "$out/save_page.js" -L"$WEB_DEPS/lib" -lsqlite3 -lidbfs.js -sFORCE_FILESYSTEM=1 -sALLOW_MEMORY_GROWTH=1 \
  -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,ccall,UTF8ToString,addRunDependency,removeRunDependency
cp "$root/tools/saves/web/index.html" "$out/index.html"

[[ -d "$root/web/node_modules/puppeteer-core" ]] || (cd "$root/web" && npm ci --no-audit --no-fund)
exec node "$root/tools/saves/web/reload_trials.mjs" "$out" "${1:-20}"
