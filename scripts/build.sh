#!/usr/bin/env bash
# Configures and builds one flavour of the project.
#   scripts/build.sh [--sanitize] [--release] [target...]
# Builds land in build/<flavour>/ so the plain and sanitizer builds never share objects.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"

flavour=debug
type=RelWithDebInfo
sanitize=OFF
targets=()
for arg in "$@"; do
  case "$arg" in
    --sanitize) flavour=sanitize; sanitize=ON ;;
    --release) flavour=release; type=Release ;;
    *) targets+=("$arg") ;;
  esac
done
dir="$root/build/$flavour"
if [[ ! -f "$dir/build.ninja" ]]; then
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DSH_SANITIZE="$sanitize" >/dev/null
fi
cmake --build "$dir" ${targets:+--target "${targets[@]}"}
echo "$dir"
