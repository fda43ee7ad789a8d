#!/usr/bin/env bash
# Serves the browser build on this machine only (127.0.0.1), building it first if it is not there.
#   scripts/serve-web.sh [--port N] [SITE]     SITE defaults to build/web/site; port 8080
# Open http://127.0.0.1:8080/ in a browser; Ctrl-C stops the server.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
port=8080
site=
while [[ $# -gt 0 ]]; do
  case $1 in
    --port) port=${2:?--port needs a number}; shift 2 ;;
    --port=*) port=${1#--port=}; shift ;;
    -h|--help) sed -n '2,4p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "serve-web: unknown option $1" >&2; exit 2 ;;
    *) site=$1; shift ;;
  esac
done
[[ $port =~ ^[0-9]+$ ]] || { echo "serve-web: --port needs a number, not '$port'" >&2; exit 2; }

if [[ -z $site ]]; then
  site=$root/build/web/site
  # Only the default folder is ours to build; a folder given by name is served as it is.
  if [[ ! -f $site/shatterhouse.wasm || ! -f $site/index.html ]]; then
    echo "serve-web: no site in $site yet: building it (scripts/build-web.sh)" >&2
    "$root/scripts/build-web.sh" >&2
  fi
fi
[[ -f $site/index.html ]] || { echo "serve-web: no index.html in $site" >&2; exit 1; }
exec node "$root/web/lib/serve.mjs" --port "$port" "$site"
