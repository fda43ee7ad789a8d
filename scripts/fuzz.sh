#!/usr/bin/env bash
# Fuzzes one input reader with libFuzzer for SECONDS (default 60), on a scratch copy of its seed
# corpus (fuzz/corpus/TARGET) so the committed seeds stay small.
#   scripts/fuzz.sh [SECONDS] [TARGET]
# TARGET is one of
#   scene             the scene loader (the default)
#   level             a level file, read, built and checked as the gameplay scene does
#   service_settings  config.json, read by every service's settings
#   connector_rows    the spreadsheet service's answer, read into rows and stored
#   settings_values   the settings file, read back by the typed readers
# Exits non-zero on a crash, a sanitizer report, a leak or a timeout; the input that caused
# it is kept in build/fuzz/artifacts/TARGET/. Several targets may run at once.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
usage() { echo "usage: scripts/fuzz.sh [SECONDS] [scene|level|service_settings|connector_rows|settings_values]" >&2; exit 2; }
seconds=${1:-60}
target=${2:-scene}
[[ "$seconds" =~ ^[0-9]+$ ]] || usage
case "$target" in
  scene) binary=scene_loader_fuzz ;;
  level) binary=level_loader_fuzz ;;
  service_settings|connector_rows|settings_values) binary=${target}_fuzz ;;
  *) usage ;;
esac
"$root/scripts/install-deps.sh"

dir="$root/build/fuzz"
if [[ ! -f "$dir/build.ninja" ]]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSH_FUZZ=ON >/dev/null
fi
cmake --build "$dir" --target "$binary"

corpus="$dir/corpus/$target"
artifacts="$dir/artifacts/$target"
rm -rf "$corpus"
mkdir -p "$corpus" "$artifacts"
cp "$root/fuzz/corpus/$target"/* "$corpus/"
dict=()
[[ -f "$root/fuzz/$target.dict" ]] && dict=(-dict="$root/fuzz/$target.dict")

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp"
"$dir/fuzz/$binary" "$corpus" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  "${dict[@]}" -artifact_prefix="$artifacts/" -print_final_stats=1
