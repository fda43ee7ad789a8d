#!/usr/bin/env bash
# The browser test: builds the page (scripts/build-web.sh) unless a built site is given, then
# plays it in Debian's headless Chromium on a phone-sized touch screen (web/test/run.mjs).
# Ends with "web test: N passed, N failed"; exits non-zero when any check failed.
#   scripts/test-web.sh [SITE]        screenshots in build/web/test-out/
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
site=${1:-}
if [[ -z $site ]]; then
  "$root/scripts/build-web.sh" >&2
  site=$root/build/web/site
fi
# The browser, sqlite3 to read the saved store back, and puppeteer-core (it downloads no browser).
"$root/scripts/install-deps.sh" "$root/scripts/web/packages.txt"
[[ -d $root/web/node_modules/puppeteer-core ]] || (cd "$root/web" && npm ci --no-audit --no-fund >&2)
out=$root/build/web/test-out
rm -rf "$out"
node "$root/web/test/run.mjs" "$site" "$out"
