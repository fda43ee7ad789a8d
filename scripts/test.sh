#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   scripts/test.sh              plain build
#   scripts/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build; any report fails
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=$("$root/scripts/build.sh" "$@" | tail -n 1)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp"
cd "$dir"
ctest --output-on-failure --timeout 600 -j "$(nproc)"
