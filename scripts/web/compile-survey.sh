#!/usr/bin/env bash
# Compiles every source file of the game's own folders with emcc against the browser
# libraries, one object at a time, and says which fail and on what. Objects are thrown away:
# this is a map of what the browser build still lacks, not the build.
#   scripts/web/compile-survey.sh [-j N] [folder...]     (default: runtime game kit content app)
# Writes build/web/survey/<folder>/<file>.log for each failure and a table to
# build/web/survey/summary.tsv (file, exit code, seconds, first error).
# SURVEY_EXTRA adds compiler flags; SURVEY_KEEP=1 keeps the objects under build/web/survey/obj
# for a trial link.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/web/env.sh"
jobs=4
if [[ "${1:-}" == "-j" ]]; then jobs=$2; shift 2; fi
folders=("$@")
[[ ${#folders[@]} -eq 0 ]] && folders=(runtime game kit content app)

out="$WEB_BUILD/survey"
rm -rf "$out" && mkdir -p "$out"
web_prepare_cache

# The include folders and definitions the native CMake build gives each layer, pointed at the
# browser libraries; the header-only ones are Debian's own. The flags are split on spaces, so
# the string definitions keep their quotes as the compiler must see them.
# shellcheck disable=SC2089,SC2090
export SURVEY_FLAGS="-std=c++20 -O2 -Wall -Wextra -I$root -I$WEB_DEPS/include -I$WEB_DEPS/include/SDL2
  -I$WEB_DEPS/include/bullet -I$WEB_DEPS/include/freetype2 -isystem $WEB_DEPS/include/host
  -isystem $WEB_DEPS/include/host/stb -DFMT_HEADER_ONLY -DSH_ASSETS_DIR=\"/assets\"
  -DSH_GAME_VERSION=\"0.1.0\" ${SURVEY_EXTRA:-}"
export SURVEY_OUT="$out" SURVEY_ROOT="$root" SURVEY_KEEP="${SURVEY_KEEP:-}"

one() {
  local src=$1 rel log obj start rc first
  rel=${src#"$SURVEY_ROOT"/}
  log="$SURVEY_OUT/$rel.log" obj=/dev/null
  mkdir -p "$(dirname "$log")"
  if [[ -n "${SURVEY_KEEP:-}" ]]; then obj="$SURVEY_OUT/obj/$rel.o"; mkdir -p "$(dirname "$obj")"; fi
  start=$(date +%s.%N)
  # shellcheck disable=SC2086,SC2090
  if em++ $SURVEY_FLAGS -c "$src" -o "$obj" >"$log" 2>&1; then rc=0; else rc=$?; fi
  first=$(grep -m1 -E 'error:' "$log" | sed -E "s|$SURVEY_ROOT/||; s|\t| |g" || true)
  [[ $rc -eq 0 ]] && rm -f "$log"
  printf '%s\t%s\t%.1f\t%s\n' "$rel" "$rc" "$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')" "$first"
}
export -f one

start=$SECONDS
for f in "${folders[@]}"; do find "$root/$f" -name '*.cpp'; done | sort \
  | xargs -P "$jobs" -I{} bash -c 'one "$@"' _ {} | sort >"$out/summary.tsv"
total=$(wc -l <"$out/summary.tsv")
failed=$(awk -F'\t' '$2 != 0' "$out/summary.tsv" | wc -l)
echo "compile-survey: $total files, $failed failed, $((SECONDS - start)) s with $jobs jobs; table in $out/summary.tsv"
