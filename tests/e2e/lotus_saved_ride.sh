#!/usr/bin/env bash
# A game saved while riding a lotus leaf across the forest pond and continued
# from the title: the leaf is where it was, under the player, and still carries
# the player across and off onto the island. (Without the leaf's saved place the
# player stood on bare water, flagged as riding, and walked over it.)
# DEBUG SHORTCUT: the run starts from a save standing beside the pond keeper.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/save"
check() { python3 "$HERE/title_dump.py" "$@"; }

python3 "$HERE/story/pond_save.py" "$WORK/save/luminata.db" "$SRC/content/maps/Forest1.tmj" 100000

cat > "$WORK/input.txt" <<'IN'
30 tap titleButton2
60 tap Save1
# hear the pond keeper out (she calls the leaf), then hop on at the berth
330 key left 25
360 key z
420 key z
480 key z
540 key z
570 key right 25
600 tap 100 500
# lean east part of the way, then save from the menu in the middle of the pond
670 key right 120
820 tap 100 300
850 tap MainButton3
880 tap Save1
980 tap Save2
1010 tap YesButton
# continue the saved game, lean on to the island and hop off
1250 tap titleButton2
1300 tap Save1
1520 key right 100
1650 tap 100 500
IN
"$GAME" --headless --seed 4 --save-dir "$WORK/save" --input "$WORK/input.txt" --frames 1700 \
  --dump "870:$WORK/saved.json" --dump "1510:$WORK/loaded.json" --dump "1640:$WORK/shore.json" \
  --dump "1700:$WORK/landed.json" 2> "$WORK/log.txt" || { cat "$WORK/log.txt"; exit 1; }

check "$WORK/saved.json" 'SysDB["hasuFlag"]' 'abs(obj("Player")["pos"][0] - obj("PondLeaf")["pos"][0]) < 0.8' \
  'obj("PondLeaf")["pos"][0] > -30' || { echo "lotus saved ride: not riding mid-pond when saving"; exit 1; }
# shellcheck disable=SC2016
saved=$(python3 -c 'import json,sys
d = json.load(open(sys.argv[1]))
def walk(ns):
    for n in ns:
        if n["name"] == "Player": return n["pos"]
        r = walk(n.get("children", []))
        if r: return r
print(next(p for v in d["objects"].values() for p in [walk(v)] if p)[0])' "$WORK/saved.json")
check "$WORK/loaded.json" '"Forest1" in scenes and scenes["Forest1"]["active"]' 'SysDB["hasuFlag"]' \
  'abs(obj("Player")["pos"][0] - obj("PondLeaf")["pos"][0]) < 0.8' \
  'abs(obj("Player")["pos"][1] - obj("PondLeaf")["pos"][1]) < 0.8' "obj(\"Player\")[\"pos\"][0] >= $saved" ||
  { echo "lotus saved ride: the continued game does not stand on the leaf"; exit 1; }
check "$WORK/shore.json" 'SysDB["hasuFlag"]' 'abs(obj("Player")["pos"][0] - obj("PondLeaf")["pos"][0]) < 0.8' \
  'obj("PondLeaf")["pos"][0] < -18' || { echo "lotus saved ride: the leaf does not carry the player on"; exit 1; }
check "$WORK/landed.json" 'not SysDB["hasuFlag"]' 'obj("Player")["pos"][0] > -18.5' ||
  { echo "lotus saved ride: hopping off onto the island failed"; exit 1; }
echo "lotus saved ride: ok"
