#!/usr/bin/env bash
# Saved progress survives a kill and a power cut.
#   scripts/crash-test.sh [TRIALS]     (default 1000)
# The progress writer (app/save_burst) writes the player's progress in bursts through the game's
# own progress and settings code (first run, purchases, completed levels with their cash, stars
# and unlocks, grenades, options) and acknowledges each write once the call has returned. Each
# trial SIGKILLs it at a random moment, after freezing it once at another and copying its
# database and write-ahead log as a power cut would leave them. tools/saves/crash_trials.py
# checks every file and copy (PRAGMA integrity_check, every acknowledged write present, the copy
# a prefix of the writes, every write the store called durable present) and the next trial
# reopens the folder through the game's store.
# GAME_TRIALS sets the number of game trials (default a tenth of TRIALS, at least 1).
# Prints the trials, the lost acknowledged writes (must be 0) and the time taken; exits 1 on
# any loss or damage. The work folder is left in place (CRASH_DIR to choose it).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
trials=${1:-1000}
[[ "$trials" =~ ^[0-9]+$ && "$trials" -ge 1 ]] || { echo "usage: scripts/crash-test.sh [TRIALS]" >&2; exit 2; }

# A tenth as many trials again of the game itself, the bot playing on through the menus and the
# levels; there the acknowledgements are the game's own log lines (a completed level, a gun
# bought, the main menu reached), each printed after the writes it stands for have returned.
game_trials=${GAME_TRIALS:-$(( (trials + 9) / 10 ))}

dir=$("$root/scripts/build.sh" --release shatterhouse-save-burst shatterhouse | tail -n 1)
work=${CRASH_DIR:-$(mktemp -d /tmp/shatterhouse-crash.XXXXXX)}
echo "crash-test: $trials trials of the progress writer and $game_trials of the game in $work"
exec python3 "$root/tools/saves/crash_trials.py" --writer "$dir/app/save_burst/shatterhouse-save-burst" \
  --trials "$trials" --work "$work" --seed "${CRASH_SEED:-1}" \
  --game "$dir/app/shatterhouse" --assets "$root/assets" --game-trials "$game_trials"
