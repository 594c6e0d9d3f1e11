#!/usr/bin/env bash
# A synthesis after the tutorial: 炭酸 over 高温の素 gives back 水 and 二酸化炭素,
# the recipe's name (炭酸の分解) shown with the results and at the confirmation.
# The catalyst list shows what the player holds with each detail; a level-2
# material is refused; nine skills picked turn the counter red and refuse the
# decision, eight pass; cancelling at the confirmation uses up nothing; the
# second try, its swirl cut short, turns the 炭酸 into a level-1 水 with the two
# skills picked, in the first free party slot, and uses up one 高温の素.
# Screenshots land in $LAB_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
python3 "$HERE/lab/prepare.py" "$SRC/content" "$WORK/content" lab
SHOTS="${LAB_SHOTS:-$WORK}"
mkdir -p "$SHOTS"
check() { python3 "$HERE/lab/check.py" "$@"; }
HEAT=29 MANGANESE=38   # item-table indices of the two catalysts held

cat > "$WORK/input.txt" <<'IN'
30 key z
90 key z
150 tap Select1
210 key z
260 tap MonsterButton5   # the 炭酸 at list index 4 ...
290 tap PartyMonster1    # ... as the first material
320 tap ItemButton
335 down 414 1049        # hold the MnO2 row: its detail shows
348 move 414 300
350 up
360 tap Item0            # 高温の素
390 tap MonsterButton2   # the level-2 水 of party slot 1 ...
420 tap PartyMonster2    # ... as a second material
450 tap ResultMonster1   # refused: below level 5
490 key z
520 tap PartyMonster2    # the 水 goes back
550 tap MonsterButton2
580 tap ResultMonster1   # 水 from the recipe: choose the skills
620 tap Skill0
640 tap Skill1
660 tap Skill2
680 tap Skill3
700 tap Skill4
720 tap Skill5
740 tap Skill6
760 tap Skill7
780 tap Skill8
800 tap Skill10          # nine: refused
830 tap Skill8
860 tap Skill12          # the second page
890 tap Skill10          # eight: decided
930 tap button2          # cancelled at the confirmation
960 tap ResultMonster1
1000 tap Skill0
1020 tap Skill1
1050 tap Skill10
1090 tap button1
1180 tap 414 1100        # the swirl cut short
1380 key z
1480 tap BackButton
IN
"$GAME" --headless --seed 3 --content "$WORK/content" --scene Scenes/LabStart --save-dir "$WORK/save" \
  --input "$WORK/input.txt" --frames 1520 \
  --screenshot "345:$SHOTS/lab_catalysts.png" --screenshot "380:$SHOTS/lab_recipe.png" --screenshot "480:$SHOTS/lab_refused.png" \
  --screenshot "810:$SHOTS/lab_skills_nine.png" --screenshot "870:$SHOTS/lab_skills_page2.png" \
  --screenshot "920:$SHOTS/lab_confirm.png" --screenshot "1350:$SHOTS/lab_made_water.png" \
  --dump "280:$WORK/picked.json" --dump "345:$WORK/catalysts.json" --dump "380:$WORK/chosen.json" \
  --dump "480:$WORK/refused.json" --dump "610:$WORK/skills.json" --dump "810:$WORK/nine.json" \
  --dump "870:$WORK/page2.json" --dump "920:$WORK/confirm.json" --dump "950:$WORK/cancelled.json" \
  --dump "1350:$WORK/made.json" --dump "1470:$WORK/committed.json" --dump "1520:$WORK/left.json" \
  >"$WORK/out.txt" 2>&1 || { echo "lab synthesis: exit status $?"; cat "$WORK/out.txt"; exit 1; }
if grep -q "content:" "$WORK/out.txt"; then cat "$WORK/out.txt"; exit 1; fi

before='owned == {0: 8, 1: 1, 4: 9}'
check "$WORK/picked.json" 'scenes["MonsterGene"]["active"]' 'not shown("MessageWinG")' \
  'text("StatesWindow/Name") == "炭酸"' 'text("StatesWindow/skillList1").startswith("分子衝突\n")' \
  'text("StatesWindow/skillList2").startswith("リペア\n")' "$before"
check "$WORK/catalysts.json" 'shown("ItemWindow")' 'text("Item0/Text") == "高温の素" and text("Item0/SP") == "x2"' \
  'text("Item1/SP") == "x1"' 'not shown("Item2")' 'text("ItemWindow/detail/textDetail") != ""'
check "$WORK/chosen.json" 'not shown("ItemWindow")' 'text("ItemButton/Text") == "高温の素"' "held($HEAT) == 2" \
  'text("ResultWindow/Reaction") == "炭酸の分解"'
check "$WORK/picked.json" 'text("ResultWindow/Reaction") == ""'
check "$WORK/refused.json" 'shown("FalseWindow")' 'not shown("CheckWindow")' "$before" \
  'text("ResultWindow/Reaction") == ""'
check "$WORK/skills.json" 'shown("SkillWindow")' 'text("SkillWindow/Count") == "0/8"' \
  'text("Skill0/Text") == "分子衝突"' 'shown("Skill12")'
check "$WORK/nine.json" 'shown("SkillWindow")' 'text("SkillWindow/Count") == "9/8"'
check "$WORK/page2.json" 'shown("SkillWindow")' 'text("SkillWindow/Count") == "8/8"' \
  'text("Skill0/Text") == "アクアジェット"' 'text("Skill1/Text") == ""'
check "$WORK/confirm.json" 'shown("CheckWindow")' 'not shown("SkillWindow")' \
  'text("CheckWindow/Text") == "「炭酸の分解」\nこの組み合わせで合成しますか？"'
check "$WORK/cancelled.json" 'not shown("CheckWindow")' "held($HEAT) == 2" "held($MANGANESE) == 1" "$before"
check "$WORK/made.json" 'shown("MessageWindow")' 'text("MessageWindow/Text") == "水\nを生成した！"' "$before"
check "$WORK/committed.json" 'owned == {0: 8, 1: 1, 2: 1}' 'myDB["party"] == [0, 1, 2, -1]' \
  'ally(2)["Level"] == 1 and ally(2)["Skill"] == [0, 1, 2, 3]' "held($HEAT) == 1" "held($MANGANESE) == 1" \
  'text("ItemButton/Text") == "-------"'
check "$WORK/left.json" '"MonsterGene" not in scenes' 'scenes["Village1"]["active"]' 'owned == {0: 8, 1: 1, 2: 1}' \
  'not SysDB["menueFlag"] and not SysDB["eventFlag"]'
echo "lab synthesis: ok"
