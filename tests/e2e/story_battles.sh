#!/usr/bin/env bash
# The story's fixed battles played headless: walking up to the doctors, bosses
# and challengers and talking starts its battle with its own enemy group and kind;
# escape is refused with that kind's line; the fight is won and the field comes
# back with the fighter's own flag written, so the battle does not repeat.
# DEBUG SHORTCUTS: each run starts from a save standing below the fighter with a
# strong debug party and no random encounters.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
SHOTS="${STORY_SHOTS:-$WORK/shots}"
mkdir -p "$SHOTS"

python3 - "$GAME" "$SRC" "$WORK" "$SHOTS" <<'PY'
import json, os, subprocess, sys
game, src, work, shots = sys.argv[1:5]
sys.path.insert(0, f"{src}/tests/e2e/battle")
from drive import Drive

# map, fighter, group, kind, refusal speaker, refusal text, flag, flag value after, story flags before,
# debug party level
CASES = [
    ("Field1", "VillageKid", 2, 1, "村の子供", "逃げるな、怪しい奴め！", 55, 1, {}, 60),
    ("Snow1", "Traveller", 12, 2, "", "逃げられない！", 57, 1, {}, 60),
    ("Cave1", "Tetra", 3, 3, "テトラ博士", "なんとかこいつを倒してくれ！", 56, 1, {}, 60),
    ("Desert1", "Stranger", 5, 6, "謎の男", "…逃さん。", 58, -1, {}, 60),
    ("Volcano1", "Mono", 6, 7, "モノ博士", "倒してくれ！", 60, 1, {}, 60),
    ("Ruins1", "BronzeGuard", 16, 10, "", "逃げられない！", 80, 1, {}, 60),
    ("Tower1", "PentaHelp", 15, 13, "ペンタ博士", "できるだけ時間を稼いで！", 64, 1, {}, 99),
    # the capital's challenger fights only in the world after the ending, a party of the post-game
    ("Town4", "Challenger", 17, 15, "", "逃げられない！", 81, 1, {"26": 1}, 99),
]

def fighter(sid, name, level):
    k = level / 60
    return {"id": sid, "name": name, "level": level, "hp": int(900 * k), "sp": 400,
            "stats": [int(s * k) for s in (400, 300, 400, 300, 300)],
            "exp": 0, "next": 9000, "skills": [0, 1], "grow": [7, 6, 4, 4, 4, 4, 4]}

for scene, who, group, kind, speaker, refusal, flag, after, story, level in CASES:
    m = json.load(open(f"{src}/content/maps/{scene}.tmj"))
    p = {q["name"]: q["value"] for q in m.get("properties", [])}
    o = next(o for l in m["layers"] if l["type"] == "objectgroup" for o in l["objects"] if o["name"] == who)
    x = p["originX"] + (o["x"] + o["width"] / 2) / m["tilewidth"]
    y = p["originY"] - (o["y"] - o["height"] / 2) / m["tileheight"]
    run = f"{work}/{who}"
    os.makedirs(f"{run}/save", exist_ok=True)
    spec = {"scene": scene, "x": x, "y": y - 1.5, "encount": 100000, "money": 1000,
            "party": [fighter(8, "二酸化炭素", level), fighter(1, "水", level), fighter(3, "酸素", level),
                      fighter(4, "ヘリウム", level)],
            "events": {"10": 3, "30": -1, "52": -1, "53": -1, **story}}
    json.dump(spec, open(f"{run}/spec.json", "w"), ensure_ascii=False)
    subprocess.run([sys.executable, f"{src}/tests/e2e/battle/party_store.py", f"{run}/save/luminata.db",
                    f"{run}/spec.json"], check=True)
    d = Drive(game, run, f"{run}/save", ["--seed", "9"])
    d.add(30, "tap titleButton2")
    d.add(60, "tap Save1")
    d.add(250, "key up 6")
    d.until(f'scenes[{scene!r}]["active"]', 'shown("Player")', within=300)
    # talk, and read the lines before the battle out
    d.press("key z", '"Battle" in scenes', gap=40, within=1200)
    d.until('"Battle" in scenes and shown("Button4")', within=900, mark="command")
    d.check("command", f'SysDB["Battle"] == {kind} and SysDB["Enemy"] == {group}')
    d.press("tap Button4", 'shown("MessageWin")', mark="refused")
    d.check("refused", f'text("MessageWin/Name") == {speaker!r}', f'text("MessageWin/Text") == {refusal!r}')
    d.press("tap Canvas", 'not shown("MessageWin")')
    d.until('shown("Button1")', within=60)
    for _ in range(20):
        if d.first({"won": ['shown("WinWindow")'], "turn": ['shown("Button1")']}, within=2000) == "won":
            break
        turn = d.text("turn")
        d.press("tap Button1", f'text("turn") != {turn!r} or shown("WinWindow")', gap=30, within=2000)
    else:
        sys.exit(f"story battles: {who}'s enemy still stands after 20 turns")
    d.until('shown("WinWindow")')
    for _ in range(10):
        if d.first({"gone": ['"Battle" not in scenes'], "page": ['shown("WinWindow")']}) == "gone":
            break
        d.press("key z", f'text("winDetail") != {d.text("winDetail")!r} or "Battle" not in scenes')
    d.until('"Battle" not in scenes', within=1200)
    d.press("key z", 'not SysDB["eventFlag"]', f'flags["Event"][{flag}] == {after}', gap=40, within=1200,
            mark="back")
    d.finish(d.marks["back"], shots=[(d.marks["refused"], f"{shots}/battle_{who}.png")])
    print(f"{who}: ok ({d.runs} runs)")
PY
echo "story battles: ok"
