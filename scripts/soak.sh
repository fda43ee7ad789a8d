#!/usr/bin/env bash
# The scripted player goes round every level through the menus, headless, for a long while,
# and the game's memory is watched the whole time.
#   scripts/soak.sh [MINUTES] [--sanitize]
# MINUTES defaults to 60. The bot plays at full speed (fixed 0.02 s frames, not paced to the
# clock), so an hour is many hours of play. The game's resident memory is read from /proc every
# second, and each minute's peak is kept. The run passes when
#   - the game is still playing at the end and stops cleanly when asked (SIGTERM),
#   - every minute's peak after the warm-up lies within 5 % of the smallest of them (max <= 1.05 x min),
#   - and, with --sanitize (AddressSanitizer, LeakSanitizer, UBSan build), nothing was reported.
#     There the memory figures are printed for the record but are no verdict: AddressSanitizer
#     holds freed blocks back in its quarantine and pads every block, so its RSS wanders by more
#     than 5 % with no leak behind it; LeakSanitizer at the clean exit is the check that counts.
# Warm-up: the first 5 minutes, or the first third of a run shorter than 15 minutes; the first
# pass over the levels loads and caches each interior's meshes, so memory rises there by design.
# A one-minute run has too few samples for a memory verdict and says so.
# Everything the run wrote stays in the folder printed at the end (SOAK_DIR to choose it);
# SOAK_SEED picks the run (default 7).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

minutes=60
flavour=--release
for arg in "$@"; do
  case "$arg" in
    --sanitize) flavour=--sanitize ;;
    ''|*[!0-9]*) echo "usage: scripts/soak.sh [MINUTES] [--sanitize]" >&2; exit 2 ;;
    *) minutes=$arg ;;
  esac
done
(( minutes >= 1 )) || { echo "soak: MINUTES must be at least 1" >&2; exit 2; }

dir=$("$root/scripts/build.sh" "$flavour" shatterhouse | tail -n 1)
out=${SOAK_DIR:-$(mktemp -d /tmp/shatterhouse-soak.XXXXXX)}
mkdir -p "$out"
rm -rf "$out/data"
# The run plays its own copy of the game and of its assets, so a rebuild or a merge during an
# hour's soak cannot change what is measured (a scene file newer than the binary once stopped one).
game="$out/shatterhouse"
cp "$dir/app/shatterhouse" "$game"
rm -rf "$out/assets"
cp -r "$root/assets" "$out/assets"
samples="$out/memory.csv"
console="$out/console.txt"
log="$out/data/shatterhouse.log"

if (( minutes >= 15 )); then warmup=5; else warmup=$(( minutes / 3 )); fi

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
if [[ "$flavour" == --sanitize ]]; then
  export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp"
fi

# More levels than any run reaches: the bot goes round the level list until it is stopped, and
# plays a level it lost again (its skill is not what this run measures).
"$game" --headless --autoplay --autoplay-levels 1000000000 --autoplay-replay-lost --fixed-dt 0.02 --seed "${SOAK_SEED:-7}" \
  --frames 4000000000000000000 --data-dir "$out/data" --assets "$out/assets" >"$console" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

levels_played() { grep -c 'autoplay: level [0-9]* complete' "$log" 2>/dev/null || true; }
levels_lost() { grep -c 'autoplay: level [0-9]* lost' "$log" 2>/dev/null || true; }
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true; }

echo "soak: $minutes min, $( [[ $flavour == --sanitize ]] && echo sanitizer || echo release ) build, warm-up $warmup min, folder $out"
echo "minute,rss_kib,levels" >"$samples"
started=$(date +%s)
alive=1
for (( minute = 1; minute <= minutes; minute++ )); do
  # RSS is read every second and the minute keeps its largest reading. The game hands memory
  # back between levels, so one reading lands on whichever interior happens to be loaded; the
  # minute's peak has seen them all, and it is what a leak would raise.
  rss=
  # Sleep to the minute mark itself, so a slow sample does not push the rest later.
  while (( $(date +%s) < started + minute * 60 )); do
    kill -0 "$pid" 2>/dev/null || { alive=0; break 2; }
    now=$(rss_kib)
    [[ -n "$now" ]] && (( ${now} > ${rss:-0} )) && rss=$now
    sleep 1
  done
  [[ -n "$rss" ]] || { alive=0; break; }
  played=$(levels_played)
  echo "$minute,$rss,$played" >>"$samples"
  printf 'soak: minute %3d  peak RSS %7.1f MiB  levels completed %s\n' "$minute" "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')" "$played"
done

status=0
if (( alive )); then
  kill -TERM "$pid"
  wait "$pid" || status=$?
else
  wait "$pid" || status=$?
fi
trap - EXIT
played=$(levels_played)

fail=0
if (( ! alive )); then
  echo "soak: FAIL: the game stopped by itself after $(( ($(date +%s) - started) / 60 )) min with status $status; its last lines:"
  tail -n 20 "$console"
  fail=1
elif (( status != 0 )); then
  echo "soak: FAIL: the game exited with status $status when asked to stop; its last lines:"
  tail -n 20 "$console"
  fail=1
fi

reports=$(grep -cE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer' "$console" || true)
if (( reports > 0 )); then
  echo "soak: FAIL: $reports sanitizer report line(s) in $console:"
  grep -m 20 -E 'ERROR: |runtime error:|SUMMARY: ' "$console"
  fail=1
fi
errors=$(grep -c '\berror\b' "$console" || true)
echo "soak: $played levels completed, $(levels_lost) lost and played again; $errors error line(s) on the console"

# The verdict on memory, from minute warmup+1 on.
verdict=1
[[ "$flavour" == --sanitize ]] && verdict=0
python3 - "$samples" "$warmup" "$verdict" <<'EOF' || fail=1
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1])))
warmup = int(sys.argv[2])
kept = [int(r["rss_kib"]) for r in rows if int(r["minute"]) > warmup]
if rows:
    first, last = int(rows[0]["rss_kib"]), int(rows[-1]["rss_kib"])
    print(f"soak: RSS minute 1 {first / 1024:.1f} MiB, minute {rows[-1]['minute']} {last / 1024:.1f} MiB")
if len(kept) < 2:
    print("soak: too few samples after the warm-up for a memory verdict")
    sys.exit(0)
low, high = min(kept), max(kept)
spread = (high - low) / low * 100
print(f"soak: after the warm-up (minutes {warmup + 1}-{rows[-1]['minute']}): "
      f"RSS {low / 1024:.1f}-{high / 1024:.1f} MiB, spread {spread:.1f} % (limit 5 %)")
if sys.argv[3] == "0":
    print("soak: (sanitizer build: memory for the record only)")
elif high > low * 1.05:
    print("soak: FAIL: memory is not flat after the warm-up")
    sys.exit(1)
EOF

echo "soak: samples in $samples, console in $console, log in $log"
if (( fail )); then echo "soak: FAIL"; exit 1; fi
echo "soak: PASS"
