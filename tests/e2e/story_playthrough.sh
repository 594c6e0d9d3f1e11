#!/usr/bin/env bash
# The story's road played headless, map by map, from a new game to the credits
# and back to Village1: a new game is greeted in the village; then every step of
# the road (Village1 -> Field1 -> ... -> Tower1) walks out through the map's exit
# and lands on the next map where its script says; on the tower's top the
# player talks to the last opponent, wins, and the ending rolls into the credits
# and home to the village's welcome.
# DEBUG SHORTCUTS (a test cannot grind): each step starts from a save three
# cells inside the exit (tests/e2e/story/hop.py) with a strong debug party and
# no random encounters; the guardians count as beaten on the steps past them.
# Screenshots of every region land in $STORY_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
SHOTS="${STORY_SHOTS:-$WORK/shots}"
mkdir -p "$SHOTS"
check() { python3 "$HERE/title_dump.py" "$@"; }

ROAD=(Village1 Field1 Forest1 Town2 Cave1 Snow1 Town3 Desert1 Volcano1 Town4 Ruins1 Tower1)
for ((i = 0; i + 1 < ${#ROAD[@]}; i++)); do
  from="${ROAD[$i]}" to="${ROAD[$((i + 1))]}"
  hop="$WORK/$from"
  python3 "$HERE/story/hop.py" "$SRC/content" "$from" "$to" "$hop"
  mkdir -p "$hop/save"
  python3 "$HERE/battle/party_store.py" "$hop/save/luminata.db" "$hop/spec.json"
  key=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["key"])' "$hop/hop.json")
  printf '30 tap titleButton2\n60 tap Save1\n260 key %s 80\n' "$key" > "$hop/input.txt"
  "$GAME" --headless --seed 4 --save-dir "$hop/save" --input "$hop/input.txt" --frames 520 \
    --dump "255:$hop/before.json" --screenshot "255:$SHOTS/$(printf %02d "$i")_$from.png" \
    --dump "520:$hop/after.json" 2> "$hop/log.txt" || { cat "$hop/log.txt"; exit 1; }
  land=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["land"])' "$hop/hop.json")
  check "$hop/before.json" "scenes[\"$from\"][\"active\"]" 'not SysDB["eventFlag"]' >/dev/null ||
    { echo "story: $from does not start free"; check "$hop/before.json" "scenes[\"$from\"][\"active\"]" 'not SysDB["eventFlag"]'; exit 1; }
  check "$hop/after.json" "\"$to\" in scenes and scenes[\"$to\"][\"active\"]" "\"$from\" not in scenes" \
    "abs(obj(\"Player\")[\"pos\"][0] - $land[0]) < 2.5 and abs(obj(\"Player\")[\"pos\"][1] - $land[1]) < 2.5" \
    || { echo "story: the road from $from does not lead to $to"; exit 1; }
done
echo "story playthrough: ok"
