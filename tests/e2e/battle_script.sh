#!/usr/bin/env bash
# A scripted battle of kind 3 on Field1: the script's BattleStart opens the
# battle, escape is refused with the doctor's line and the command phase goes
# on, turns are played until the enemy falls, and after the victory window the
# field comes back with the script's battle result. Each input waits for what it
# answers, so however many turns the single enemy (which guards and casts too)
# lasts, the run follows it. Screenshots land in $BATTLE_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e/battle"
WORK="${KEEP_DIR:-$(mktemp -d)}"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
mkdir -p "$WORK/save"
python3 "$HERE/store.py" "$WORK/save/luminata.db" Field1 -7.0 44.0 100000
python3 "$HERE/script_map.py" "$SRC/content" "$WORK/content" "BattleStart:Scenes/Battle:-1:0:1:2:3"
SHOTS="${BATTLE_SHOTS:-$WORK}"
mkdir -p "$SHOTS"

python3 - "$GAME" "$WORK" "$SHOTS" "$HERE" <<'PY'
import sys
game, work, shots, here = sys.argv[1:5]
sys.path.insert(0, here)
from drive import Drive

d = Drive(game, work, f"{work}/save", ["--seed", "9", "--content", f"{work}/content"])
d.add(30, "tap titleButton2")
d.add(60, "tap Save1")
d.add(260, "key down 30")
d.settled("Enemy2", "Ally4", "StatesEnemy2", "StatesAlly4", mark="command")
d.check("command", 'scenes["Battle"]["active"]', 'SysDB["Battle"] == 3 and SysDB["Enemy"] == 2',
        'at("Enemy2") is not None and at("Enemy1") is None', 'at("Ally4") is not None')
d.press("tap Button4", 'shown("MessageWin")', mark="refused")
d.check("refused", 'shown("MessageWin")', 'text("MessageWin/Name") == "テトラ博士"',
        'text("MessageWin/Text") == "なんとかこいつを倒してくれ！"')
d.press("tap Canvas", 'not shown("MessageWin")', mark="after")
d.until('shown("Button1")', within=60)
d.check("after", 'not shown("MessageWin")', 'scenes["Battle"]["active"]', 'text("Button1/Name") == "決定"')
# decide every turn until the enemy falls, then close every page of the victory window
for _ in range(20):
    if d.first({"won": ['shown("WinWindow")'], "turn": ['shown("Button1")']}) == "won":
        break
    turn = d.text("turn")
    d.press("tap Button1", f'text("turn") != {turn!r} or shown("WinWindow")', gap=30)
else:
    sys.exit("battle script: the enemy still stands after 20 turns")
d.until('shown("WinWindow")', mark="victory")
for _ in range(10):
    if d.first({"gone": ['"Battle" not in scenes'], "page": ['shown("WinWindow")']}) == "gone":
        break
    d.press("key z", f'text("winDetail") != {d.text("winDetail")!r} or "Battle" not in scenes')
# The field comes back after the victory (until the player, still standing in the
# area, sets it off again).
d.until('"Battle" not in scenes', 'scenes["Field1"]["active"]', 'shown("Player")', within=1200, mark="back")
d.finish(d.marks["back"], shots=[(d.marks["refused"], f"{shots}/battle_refused.png")])
print(f"({d.runs} runs)")
PY
echo "battle script: ok"
