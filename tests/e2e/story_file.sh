#!/usr/bin/env bash
# The village's know-it-all writes the everyday substances (file group 5) into
# the monster file: talking to him sets RegistFlag for exactly that group's
# species (position = ID - 1), marks him as done, and the field menu's monster
# file then lists them, not met. Talking again registers nothing new.
# Screenshots land in $STORY_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$2"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
SHOTS="${STORY_SHOTS:-$WORK/shots}"
mkdir -p "$SHOTS"

python3 - "$GAME" "$SRC" "$WORK" "$SHOTS" <<'PY'
import json, os, subprocess, sys
game, src, work, shots = sys.argv[1:5]
sys.path.insert(0, f"{src}/tests/e2e/battle")
from drive import Drive

GROUP5 = [154, 5, 6, 7, 17, 31, 44, 55, 76, 78, 82, 83]
WHO, FLAG = "Villager1", 84

m = json.load(open(f"{src}/content/maps/Village1.tmj"))
p = {q["name"]: q["value"] for q in m.get("properties", [])}
o = next(o for l in m["layers"] if l["type"] == "objectgroup" for o in l["objects"] if o["name"] == WHO)
x = p["originX"] + (o["x"] + o["width"] / 2) / m["tilewidth"]
y = p["originY"] - (o["y"] - o["height"] / 2) / m["tileheight"]
os.makedirs(f"{work}/save", exist_ok=True)
spec = {"scene": "Village1", "x": x, "y": y - 1.5, "encount": 100000, "money": 500,
        "party": [{"id": 8, "name": "二酸化炭素", "level": 5, "hp": 60, "sp": 30, "stats": [20, 20, 20, 20, 20],
                   "skills": [0, 1]}]}
json.dump(spec, open(f"{work}/spec.json", "w"), ensure_ascii=False)
subprocess.run([sys.executable, f"{src}/tests/e2e/battle/party_store.py", f"{work}/save/luminata.db",
                f"{work}/spec.json"], check=True)

d = Drive(game, work, f"{work}/save", ["--seed", "4"])
d.add(30, "tap titleButton2")
d.add(60, "tap Save1")
d.add(250, "key up 6")
d.until('scenes["Village1"]["active"]', 'shown("Player")', 'not SysDB["eventFlag"]', within=300, mark="field")
d.check("field", 'monsterFile["RegistFlag"] == []')
d.press("key z", 'SysDB["eventFlag"]', gap=40, mark="talking")
d.press("key z", 'text("M_text").startswith("モンスターファイルに")', gap=40, within=1200, mark="registered")
d.check("registered", f'flags["Event"][{FLAG}] == 0')
d.press("key z", 'not SysDB["eventFlag"]', gap=40, mark="done")
want = sorted(i - 1 for i in GROUP5)
d.check("done", f'monsterFile["RegistFlag"] == {want!r}', f'flags["Event"][{FLAG}] == 1',
        f'monsterFile["FileFlag"] == {d.dump(d.marks["field"])["monsterFile"]["FileFlag"]!r}')
# Again: only his afterword, nothing new in the file.
d.press("key z", 'SysDB["eventFlag"]', gap=40, mark="again")
d.check("again", 'text("M_text").startswith("黒鉛もダイヤモンドも")')
d.press("key z", 'not SysDB["eventFlag"]', gap=40)
# The menu's monster file lists the registered species.
d.press("tap 100 300", 'shown("MainButton5")', gap=30, mark="menu")
d.press("tap MainButton5", 'shown("FileWindow")', gap=30, mark="file")
d.until('text("File0") != "" or text("File0/Name") != ""', within=120, mark="listed")
d.check("listed", f'monsterFile["RegistFlag"] == {want!r}')
d.finish(d.frame + 2, shots=[(d.marks["registered"], f"{shots}/file_registered.png"),
                             (d.marks["listed"], f"{shots}/file_list.png")])
print(f"story file: ok ({d.runs} runs)")
PY
echo "story file: ok"
