#!/usr/bin/env bash
# The lotus pond of the forest played headless: no leaf waits at the dock until
# the pond keeper calls one; the player taps to hop on, leans east across the
# pond, taps by the island to hop off onto its landing cell and opens the
# island's chest, then rides the island's own leaf back to the dock. Riding sets
# hasuFlag and counts no encounter steps; hopping off clears it, and walking
# counts steps again until a battle starts.
# DEBUG SHORTCUT: the run starts from a save standing beside the pond keeper.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
SHOTS="${STORY_SHOTS:-$WORK/shots}"
mkdir -p "$SHOTS" "$WORK/save"
check() { python3 "$HERE/title_dump.py" "$@"; }

# where NAME stands on Forest1, from the shipped map file
where() {
  python3 - "$SRC/content/maps/Forest1.tmj" "$1" <<'PY'
import json, sys
m = json.load(open(sys.argv[1]))
p = {q["name"]: q["value"] for q in m.get("properties", [])}
o = next(o for l in m["layers"] if l["type"] == "objectgroup" for o in l["objects"] if o["name"] == sys.argv[2])
# tile objects are anchored bottom-left in the editor
print(p["originX"] + (o["x"] + o["width"] / 2) / m["tilewidth"], p["originY"] - (o["y"] - o["height"] / 2) / m["tileheight"])
PY
}
read -r lx ly < <(where PondLeaf)

# Walking counts a step a frame: fewer than 75 up to boarding and 76 on the
# island, then 120 on the dock after the way back. An encounter every 160 steps
# comes on the dock only if the 590 steps of the two rides count nothing.
python3 "$HERE/story/pond_save.py" "$WORK/save/luminata.db" "$SRC/content/maps/Forest1.tmj" 160

cat > "$WORK/input.txt" <<'IN'
30 tap titleButton2
60 tap Save1
# along the dock to the berth: no leaf there yet, a tap does nothing
250 key right 25
300 tap 100 500
# back to the pond keeper and hear her out: she calls the leaf
330 key left 25
360 key z
420 key z
480 key z
540 key z
# to the berth again and tap to hop on
570 key right 25
600 tap 100 500
# lean east the whole way: the leaf stops at the island's shore
670 key right 260
# tap to hop off onto the island, walk to the chest and open it
940 tap 100 500
970 key down 10
990 key right 20
1015 key z
1050 key z
1090 key z
# down to the island's south shore, hop on the leaf waiting there, lean west
1130 key down 40
1175 key right 6
1190 tap 100 500
1250 key left 330
# hop off onto the dock, and stroll on it until the encounter comes
1590 tap 100 500
1620 key left 20
1645 key right 20
1670 key left 20
1695 key right 20
1720 key left 20
1745 key right 20
IN

"$GAME" --headless --seed 4 --save-dir "$WORK/save" --input "$WORK/input.txt" --frames 1950 \
  --dump "320:$WORK/early.json" \
  --dump "590:$WORK/dock.json" --screenshot "590:$SHOTS/lotus_dock.png" \
  --dump "750:$WORK/ride.json" --screenshot "750:$SHOTS/lotus_ride.png" \
  --dump "935:$WORK/shore.json" --screenshot "935:$SHOTS/lotus_shore.png" \
  --dump "965:$WORK/landed.json" \
  --dump "1110:$WORK/chest.json" --screenshot "1050:$SHOTS/lotus_chest.png" \
  --dump "1420:$WORK/back.json" --screenshot "1420:$SHOTS/lotus_back.png" \
  --dump "1615:$WORK/home.json" \
  --dump "1950:$WORK/stroll.json" \
  2> "$WORK/log.txt" || { cat "$WORK/log.txt"; exit 1; }

check "$WORK/early.json" 'flags["Event"][33] == 0' 'not SysDB["hasuFlag"]' 'not SysDB["eventFlag"]' \
  "abs(obj(\"Player\")[\"pos\"][0] - $lx) < 1.5" ||
  { echo "lotus: the leaf could be boarded before the keeper called it"; exit 1; }
check "$WORK/dock.json" 'flags["Event"][33] == 1' 'not SysDB["hasuFlag"]' "obj(\"PondLeaf\")[\"pos\"][0] == $lx" ||
  { echo "lotus: the keeper did not call the leaf"; exit 1; }
check "$WORK/ride.json" 'SysDB["hasuFlag"]' 'not SysDB["eventFlag"]' \
  'abs(obj("Player")["pos"][0] - obj("PondLeaf")["pos"][0]) < 0.8' "obj(\"PondLeaf\")[\"pos\"][0] > $lx + 3" ||
  { echo "lotus: the player is not riding the leaf across"; exit 1; }
check "$WORK/shore.json" 'SysDB["hasuFlag"]' 'obj("PondLeaf")["pos"][0] < -18' 'obj("PondLeaf")["pos"][0] > -19' \
  '"Battle" not in scenes' ||
  { echo "lotus: the leaf did not stop at the island shore, or the ride counted encounter steps"; exit 1; }
check "$WORK/landed.json" 'not SysDB["hasuFlag"]' 'obj("Player")["pos"][:2] == [-17.0, -30.0]' ||
  { echo "lotus: hopping off did not land on the island"; exit 1; }
check "$WORK/chest.json" 'flags["Treasure"][6] == 1' 'items.get("27") == 3' '"Battle" not in scenes' ||
  { echo "lotus: the island chest did not give its capture sets"; exit 1; }
check "$WORK/back.json" 'SysDB["hasuFlag"]' 'abs(obj("Player")["pos"][0] - obj("IslandLeaf")["pos"][0]) < 0.8' \
  'obj("IslandLeaf")["pos"][0] < -20' ||
  { echo "lotus: the island leaf does not carry the player back"; exit 1; }
check "$WORK/home.json" 'not SysDB["hasuFlag"]' 'obj("Player")["pos"][0] < -32' '"Battle" not in scenes' ||
  { echo "lotus: the way back did not end on the dock, or it counted encounter steps"; exit 1; }
check "$WORK/stroll.json" 'scenes.get("Battle", {}).get("loaded")' ||
  { echo "lotus: steps on land did not count toward an encounter"; exit 1; }
echo "story lotus: ok"
