#!/bin/sh
# Frames of the impact door being pushed open by a rolling ball and swinging back, rendered by
# the game itself from the DoorSwing scene, for docs/door/.
#   tools/captures/door_frames.sh [BUILD_DIR]     (default: build/dev)
# Needs xvfb-run; every frame is its own run of the fixed-step game, so each is reproducible.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-"$root/build/dev"}
game="$build/app/shatterhouse"
out="$root/docs/door"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

if [ ! -x "$game" ]; then
    echo "no game at $game: build the shatterhouse target, or pass the build folder" >&2
    exit 1
fi
mkdir -p "$out"

# The ball reaches the leaf between frames 90 and 100 (0.02 s each); the swing open takes
# 25 frames and the swing back 150.
i=0
for frame in 88 101 107 125 180 240; do
    if ! SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null xvfb-run -a "$game" --assets "$root/assets" \
        --data-dir "$data" --scene DoorSwing --fixed-dt 0.02 --frames "$frame" --width 640 --height 360 \
        --screenshot "$out/door_$i.png" >"$data/run.log" 2>&1; then
        cat "$data/run.log" >&2
        exit 1
    fi
    echo "$out/door_$i.png (frame $frame)"
    i=$((i + 1))
done
