#!/usr/bin/env bash
# A wild battle on Field1 won by a party of a level-2 二酸化炭素 and a level-35
# 水: the victory pays money, experience and a drop; 二酸化炭素, 33 levels below
# the party's highest, takes five times the experience, rises to level 4 within
# its maxima and learns アクアショット at level 3, while 水 takes the plain share.
# The fight is fixed whatever the random numbers before it: a field area opens
# group 15 (酸素, 窒素, リチウム: 42G, 16 experience), 酸素 always drops 生理食塩水
# and the others nothing, and 二酸化炭素's growth reaches its maxima (HP 136,
# attack 212, speed 98) at every roll. Each input waits for what it answers.
# Screenshots land in $BATTLE_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e/battle"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
mkdir -p "$WORK/save"
python3 "$HERE/party_store.py" "$WORK/save/luminata.db" "$HERE/levelup_party.json"
python3 "$HERE/script_map.py" "$SRC/content" "$WORK/content" "BattleStart:Scenes/Battle:0:0:0:15:0" \
  "$HERE/levelup_fight.json"
SHOTS="${BATTLE_SHOTS:-$WORK}"
mkdir -p "$SHOTS"

python3 - "$GAME" "$WORK" "$SHOTS" "$HERE" <<'PY'
import sys
game, work, shots, here = sys.argv[1:5]
sys.path.insert(0, here)
from drive import Drive

d = Drive(game, work, f"{work}/save", ["--seed", "5", "--content", f"{work}/content"])
d.add(30, "tap titleButton2")
d.add(60, "tap Save1")
d.add(260, "key down 30")
d.settled("Enemy1", "Ally2", "StatesEnemy1", "StatesAlly2", mark="before")
# decide turns (the party's automatic choice) until the enemies are down
for _ in range(6):
    if d.first({"won": ['shown("WinWindow")'], "turn": ['shown("Button1")']}) == "won":
        break
    turn = d.text("turn")
    d.press("tap Button1", f'text("turn") != {turn!r} or shown("WinWindow")', gap=30)
d.until('shown("WinWindow")', mark="victory")
# every press closes one page of the victory window
page = lambda: f'text("winDetail") != {d.text("winDetail")!r} or "Battle" not in scenes'
d.press("key z", page(), mark="levelup")
d.press("key z", page(), mark="learned")
d.press("key z", '"Battle" not in scenes')
d.until('"Battle" not in scenes', 'scenes["Field1"]["active"]', within=300, mark="after")

d.check("before", 'scenes["Battle"]["active"]', 'allies[0]["Level"] == 2 and allies[0]["Exp"] == 16',
        'allies[0]["NextExp"] == 3 and allies[0]["Skill"] == [0, 1]', 'allies[1]["Exp"] == 9000',
        'myDB["money"] == 500', 'items.get("0", 0) == 0')
d.check("victory", 'shown("WinWindow")', 'text("winDetail") == "戦闘に勝利！\\n経験値を16獲得\\n42Gと戦利品を獲得"',
        'text("itemDetail") == "▼戦利品▼\\n生理食塩水"')
d.check("levelup", 'text("winDetail") == "二酸化炭素\\nのレベルが上がった"',
        'text("StatesValue1").startswith("2\\n\\n120\\n")', 'text("StatesValue2").startswith("4\\n\\n")',
        'text("StatesUp").startswith("(+2)\\n\\n")')
d.check("learned", 'text("winDetail") == "二酸化炭素　は\\nアクアショット　を覚えた！"')
# 16 experience: 二酸化炭素 takes 80 (3 - 80 = -77; 37 - 77 = -40; 54 - 40 = 14), 水 takes 16.
d.check("after", '"Battle" not in scenes', 'SysDB["BattleResult"] == 1',
        'allies[0]["Level"] == 4 and allies[0]["Exp"] == 96 and allies[0]["NextExp"] == 14',
        'allies[0]["Skill"] == [0, 1, 13] and allies[0]["SkillUse"] == [0, 0, 0] and allies[0]["CharaPt"] == 2',
        'allies[0]["HP"] == 136 and allies[0]["Attack"] == 212 and allies[0]["Speed"] == 98',
        'allies[1]["Level"] == 35 and allies[1]["Exp"] == 9016 and allies[1]["NextExp"] == 284',
        'myDB["money"] == 542', 'items.get("0") == 1')
d.finish(d.marks["after"] + 60, shots=[(d.marks[m], f"{shots}/battle_{m}.png") for m in ("victory", "levelup", "learned")])
print(f"({d.runs} runs)")
PY
echo "battle levelup: ok"
