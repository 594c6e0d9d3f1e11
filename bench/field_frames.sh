#!/usr/bin/env bash
# Frame times of the shipped Village1 and Field1 as the game draws them: the runner
# starts each map headless with the player at its entrance, draws every frame and
# prints the update and draw statistics of FRAMES frames after a short settle.
# usage: bash bench/field_frames.sh path/to/luminata [FRAMES]
set -euo pipefail
GAME="$1"
FRAMES="${2:-3000}"
SRC="$(cd "$(dirname "$0")/.." && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/content/scenes"
for d in art audio data maps; do ln -s "$SRC/content/$d" "$WORK/content/$d"; done
cp "$SRC"/content/scenes/*.json "$WORK/content/scenes/"
start() {  # name map x y
  printf '{"objects": [{"name": "FieldStart", "components": [{"type": "MapEnterStart", "map": "Scenes/%s", "position": [%s, %s, 0]}]}]}\n' \
    "$2" "$3" "$4" > "$WORK/content/scenes/$1.json"
}
start StatsVillage1 Village1 -10.5 3.5
start StatsField1 Field1 -29 58.5
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
for map in Village1 Field1; do
  printf '%s: ' "$map"
  "$GAME" --headless --content "$WORK/content" --scene "Scenes/Stats$map" --save-dir "$WORK/save" \
    --frames $((FRAMES + 60)) --frame-stats 61
done
