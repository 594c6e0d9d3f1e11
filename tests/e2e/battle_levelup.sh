#!/usr/bin/env bash
# A wild battle on Field1 won by a party of a level-2 二酸化炭素 and a level-35
# 水: the victory pays money, experience and a drop; 二酸化炭素, 33 levels below
# the party's highest, takes five times the experience, rises to level 4 within
# its maxima and learns アクアショット at level 3, while 水 takes the plain share.
# Screenshots land in $BATTLE_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e/battle"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
mkdir -p "$WORK/save"
python3 "$HERE/party_store.py" "$WORK/save/luminata.db" "$HERE/levelup_party.json"
{
  echo "30 tap titleButton2"
  echo "60 tap Save1"
  echo "260 key down 60"
  echo "600 tap Button1"
  # every press closes one page of the victory window (or decides another turn)
  for f in $(seq 800 120 2000); do echo "$f key z"; done
} > "$WORK/input.txt"
SHOTS="${BATTLE_SHOTS:-$WORK}"
mkdir -p "$SHOTS"
"$GAME" --headless --seed 5 --save-dir "$WORK/save" --input "$WORK/input.txt" --frames 1700 \
  --screenshot "1140:$SHOTS/battle_victory.png" --screenshot "1240:$SHOTS/battle_levelup.png" \
  --screenshot "1360:$SHOTS/battle_learned.png" \
  --dump "590:$WORK/before.json" --dump "1140:$WORK/victory.json" --dump "1240:$WORK/levelup.json" \
  --dump "1360:$WORK/learned.json" --dump "1700:$WORK/after.json"

check() { python3 "$HERE/check.py" "$@"; }
check "$WORK/before.json" 'scenes["Battle"]["active"]' 'allies[0]["Level"] == 2 and allies[0]["Exp"] == 16' \
  'allies[0]["NextExp"] == 3 and allies[0]["Skill"] == [0, 1]' 'allies[1]["Exp"] == 9000' \
  'myDB["money"] == 500' 'items.get("0", 0) == 0'
check "$WORK/victory.json" 'shown("WinWindow")' \
  'text("winDetail") == "戦闘に勝利！\n経験値を16獲得\n42Gと戦利品を獲得"' \
  'text("itemDetail") == "▼戦利品▼\n生理食塩水"'
check "$WORK/levelup.json" 'text("winDetail") == "二酸化炭素\nのレベルが上がった"' \
  'text("StatesValue1").startswith("2\n\n120\n")' 'text("StatesValue2").startswith("4\n\n")' \
  'text("StatesUp").startswith("(+2)\n\n")'
check "$WORK/learned.json" 'text("winDetail") == "二酸化炭素　は\nアクアショット　を覚えた！"'
# 16 experience: 二酸化炭素 takes 80 (3 - 80 = -77; 37 - 77 = -40; 54 - 40 = 14), 水 takes 16.
check "$WORK/after.json" '"Battle" not in scenes' 'SysDB["BattleResult"] == 1' \
  'allies[0]["Level"] == 4 and allies[0]["Exp"] == 96 and allies[0]["NextExp"] == 14' \
  'allies[0]["Skill"] == [0, 1, 13] and allies[0]["SkillUse"] == [0, 0, 0] and allies[0]["CharaPt"] == 2' \
  'allies[0]["HP"] == 136 and allies[0]["Attack"] == 212 and allies[0]["Speed"] == 98' \
  'allies[1]["Level"] == 35 and allies[1]["Exp"] == 9016 and allies[1]["NextExp"] == 284' \
  'myDB["money"] == 542' 'items.get("0") == 1'
echo "battle levelup: ok"
