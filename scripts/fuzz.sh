#!/usr/bin/env bash
# Fuzzes the scene loader with libFuzzer for SECONDS (default 60), on a scratch copy of the
# seed corpus so the committed seeds stay small.
#   scripts/fuzz.sh [SECONDS]
# Exits non-zero on a crash, a sanitizer report, a leak or a timeout; the input that caused
# it is kept in build/fuzz/artifacts/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2; }
"$root/scripts/install-deps.sh"

dir="$root/build/fuzz"
if [[ ! -f "$dir/build.ninja" ]]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSH_FUZZ=ON >/dev/null
fi
cmake --build "$dir" --target scene_loader_fuzz

corpus="$dir/corpus"
rm -rf "$corpus"
mkdir -p "$corpus" "$dir/artifacts"
cp "$root"/fuzz/corpus/scene/*.json "$corpus/"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp"
"$dir/fuzz/scene_loader_fuzz" "$corpus" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -dict="$root/fuzz/scene.dict" -artifact_prefix="$dir/artifacts/" -print_final_stats=1
