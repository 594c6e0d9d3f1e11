#!/usr/bin/env bash
# A random battle on Field1: the encounter opens the battle, both sides are
# placed, the command phase takes a command by tapping a party panel, the skill
# by name and an enemy panel, a turn plays, an enemy's status window shows
# question marks, and escaping brings the field back with its objects shown.
# Screenshots land in $BATTLE_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e/battle"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
mkdir -p "$WORK/save"
python3 "$HERE/store.py" "$WORK/save/luminata.db"

cat > "$WORK/input.txt" <<'IN'
# continue the saved game on Field1's path, then walk down into a battle
30 tap titleButton2
60 tap Save1
260 key down 60
# 水 attacks the second enemy with its first skill
600 tap StatesAlly1
650 tap Skill1
700 tap StatesEnemy2
# 酸素 guards (a skill on itself: no target to pick)
760 tap StatesAlly2
810 tap Skill2
# decide: the turn plays
860 tap Button1
# the status window of an enemy, then back
2160 tap StatesEnemy3
2220 tap Button1
# escape
2280 tap Button4
IN
SHOTS="${BATTLE_SHOTS:-$WORK}"
mkdir -p "$SHOTS"
"$GAME" --headless --seed 5 --save-dir "$WORK/save" --input "$WORK/input.txt" --frames 2560 \
  --screenshot "590:$SHOTS/battle_command.png" --screenshot "630:$SHOTS/battle_skill_list.png" \
  --screenshot "965:$SHOTS/battle_turn.png" --screenshot "2200:$SHOTS/battle_status.png" \
  --dump "255:$WORK/field.json" --dump "590:$WORK/command.json" --dump "630:$WORK/list.json" \
  --dump "740:$WORK/target.json" --dump "850:$WORK/commands.json" --dump "2100:$WORK/turn2.json" \
  --dump "2200:$WORK/status.json" --dump "2260:$WORK/closed.json" --dump "2560:$WORK/back.json"

check() { python3 "$HERE/check.py" "$@"; }
check "$WORK/field.json" 'scenes["Field1"]["active"]' '"Battle" not in scenes'
check "$WORK/command.json" 'scenes["Battle"]["active"]' 'SysDB["battleFlag"]' 'SysDB["Enemy"] == 14' \
  'not shown("Player")' 'at("Ally1") is not None and at("Ally4") is not None' \
  'at("Ally1")["pos"][0] == -8.199999809265137' \
  'text("AllyName1") == "水" and text("StatesAlly1/BackBarHP/HP") == "134"' \
  'text("turn") == "1ターン"' 'not shown("SkillWindow")' \
  'at("Button1")["pos"][1] < at("Button1")["pos"][1] + 1'
check "$WORK/list.json" 'shown("SkillWindow")' 'text("SkillWindow/Skill1/Label") == "通常攻撃"' \
  'text("SkillWindow/Skill1/SP") == "---"' 'text("SkillWindow/Skill3/Label") != ""' \
  'text("SkillWindow/Skill5/Label") == ""' 'not shown("SkillWindow/Left")'
check "$WORK/target.json" 'not shown("SkillWindow")' 'count("Line(Clone)") == 1' 'text("Button1/Name") == "決定"'
check "$WORK/commands.json" 'count("Line(Clone)") == 2'
check "$WORK/turn2.json" 'text("turn") == "2ターン"' 'count("Line(Clone)") == 0' 'scenes["Battle"]["active"]'
check "$WORK/status.json" 'shown("BattleStatesWin")' 'text("BattleStatesWin/Name") == text("EnemyName3")' \
  'text("BattleStatesWin/Chara").startswith("Level:  ???\nHP:  ???/???\nSP:  ???/???\n\n▼状態異常▼")' \
  'text("SelectText") == "▶対象を選択◀"' 'text("Button1/Name") == "戻る"'
check "$WORK/closed.json" 'not shown("BattleStatesWin")' 'text("Button1/Name") == "決定"'
check "$WORK/back.json" '"Battle" not in scenes' 'scenes["Field1"]["active"]' 'shown("Player")' \
  'SysDB["BattleResult"] == 3' 'not SysDB["battleFlag"]'
echo "battle encounter: ok"
