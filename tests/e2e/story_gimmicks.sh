#!/usr/bin/env bash
# The world's gimmicks played headless: in the ruins a party with ナトリウム walks
# up to the fire that burns sodium's yellow and lights it (its bit of the fire
# flag), while the fire of a colour the party cannot make stays dark; in the
# crystal cave the chest opens once, gives its capture sets and money, and
# remembers it is open; in the forest a mossy log grows into a mushroom.
# DEBUG SHORTCUTS: each run starts from a save standing next to the gimmick,
# with no random encounters.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
SHOTS="${STORY_SHOTS:-$WORK/shots}"
mkdir -p "$SHOTS"
check() { python3 "$HERE/title_dump.py" "$@"; }

# where NAME stands on MAP, from the shipped map file
where() {
  python3 - "$SRC/content/maps/$1.tmj" "$2" <<'PY'
import json, sys
m = json.load(open(sys.argv[1]))
p = {q["name"]: q["value"] for q in m.get("properties", [])}
o = next(o for l in m["layers"] if l["type"] == "objectgroup" for o in l["objects"] if o["name"] == sys.argv[2])
# tile objects are anchored bottom-left in the editor
print(p["originX"] + (o["x"] + o["width"] / 2) / m["tilewidth"], p["originY"] - (o["y"] - o["height"] / 2) / m["tileheight"])
PY
}

run() {  # NAME MAP X Y PARTY_JSON [EXTRA_INPUT]
  local dir="$WORK/$1"
  mkdir -p "$dir/save"
  python3 - "$dir/spec.json" "$2" "$3" "$4" "$5" <<'PY'
import json, sys
out, scene, x, y, party = sys.argv[1:6]
def fighter(sid, name):
    return {"id": sid, "name": name, "level": 60, "hp": 900, "sp": 400, "stats": [400, 300, 400, 300, 300],
            "exp": 0, "next": 9000, "skills": [0, 1], "grow": [7, 6, 4, 4, 4, 4, 4]}
spec = {"scene": scene, "x": float(x), "y": float(y), "encount": 100000, "money": 1000,
        "party": [fighter(s, n) for s, n in json.loads(party)],
        "events": {"10": 3, "30": -1, "52": -1, "53": -1}}
json.dump(spec, open(out, "w"), ensure_ascii=False)
PY
  python3 "$HERE/battle/party_store.py" "$dir/save/luminata.db" "$dir/spec.json"
  # load, face the gimmick (it blocks the step), talk, then read every message out
  printf '30 tap titleButton2\n60 tap Save1\n250 key up 6\n270 key z\n' > "$dir/input.txt"
  for f in 330 390 450 510 570 630 690 750 810 870 930; do printf '%s key z\n' "$f" >> "$dir/input.txt"; done
  [ -z "${6:-}" ] || printf '%b' "$6" >> "$dir/input.txt"
  "$GAME" --headless --seed 4 --save-dir "$dir/save" --input "$dir/input.txt" --frames 1050 \
    --dump "245:$dir/before.json" --screenshot "345:$SHOTS/gimmick_$1.png" --dump "1050:$dir/after.json" \
    2> "$dir/log.txt" || { cat "$dir/log.txt"; exit 1; }
}

# Fire1 burns ナトリウム's colour; Fire0 (リチウム) is the one beside it.
read -r fx fy < <(where Ruins1 Fire1)
run fire Ruins1 "$fx" "$(python3 -c "print($fy - 1.5)")" '[[76, "ナトリウム"]]'
check "$WORK/fire/before.json" 'flags["Event"][37] == 0' >/dev/null ||
  { echo "gimmicks: the fires start lit"; exit 1; }
check "$WORK/fire/after.json" 'flags["Event"][37] == 2' 'not SysDB["eventFlag"]' ||
  { echo "gimmicks: talking to the sodium fire did not light just it"; exit 1; }

# A party without the colour leaves the fire dark.
run dark Ruins1 "$fx" "$(python3 -c "print($fy - 1.5)")" '[[8, "二酸化炭素"]]'
check "$WORK/dark/after.json" 'flags["Event"][37] == 0' 'not SysDB["eventFlag"]' ||
  { echo "gimmicks: the fire lit without its metal"; exit 1; }

read -r cx cy < <(where Cave1 ChestCave)
run chest Cave1 "$cx" "$(python3 -c "print($cy - 1.5)")" '[[8, "二酸化炭素"]]'
check "$WORK/chest/after.json" 'flags["Treasure"][1] == 1' 'myDB["money"] == 1500' 'not SysDB["eventFlag"]' ||
  { echo "gimmicks: the chest did not give its money and stay open"; exit 1; }
# In the forest the mossy log grows into a mushroom once looked at, and stays
# one; stepping on it throws the player south, clear of it.
read -r mx my < <(where Forest1 MossyLog)
run mush Forest1 "$mx" "$(python3 -c "print($my - 1.5)")" '[[8, "二酸化炭素"]]'
check "$WORK/mush/after.json" 'flags["Event"][69] == 1' 'not SysDB["eventFlag"]' \
  "abs(obj(\"Player\")[\"pos\"][1] - ($my + 1.2 - 3)) < 0.15" ||
  { echo "gimmicks: the log did not turn into a mushroom"; exit 1; }
echo "story gimmicks: ok"
