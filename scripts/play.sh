#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=$("$root/scripts/build.sh" --release shatterhouse | tail -n 1)
exec "$dir/app/shatterhouse" "$@"
