#!/usr/bin/env bash
# The story's first battle is the tutorial: on the way out of Village1 the guide
# stops the starter's trainer and BattleStart opens encounter group 0. The guide's
# lines teach one step at a time and turn away the rest (the decide button at step
# 0, a party panel at step 1, escape at step 2); タングステン is beaten, the
# victory pays 50G, a drop and 30 experience (level 2, NextExp 7), and back on the
# field the guide's object is gone for good. Screenshots land in $BATTLE_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e/battle"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
mkdir -p "$WORK/save"
python3 "$HERE/party_store.py" "$WORK/save/luminata.db" "$HERE/tutorial_party.json"
SHOTS="${BATTLE_SHOTS:-$WORK}"
mkdir -p "$SHOTS"
"$GAME" --headless --seed 1 --save-dir "$WORK/save" --input "$HERE/tutorial_input.txt" --frames 2700 \
  --screenshot "400:$SHOTS/tutorial_stop.png" --screenshot "740:$SHOTS/tutorial_start.png" \
  --screenshot "970:$SHOTS/tutorial_list.png" --screenshot "1090:$SHOTS/tutorial_target.png" \
  --screenshot "1630:$SHOTS/tutorial_free.png" --screenshot "2540:$SHOTS/tutorial_back.png" \
  --dump "400:$WORK/stop.json" --dump "590:$WORK/before.json" --dump "740:$WORK/start.json" \
  --dump "850:$WORK/refused0.json" --dump "970:$WORK/list.json" --dump "1090:$WORK/target.json" \
  --dump "1210:$WORK/done0.json" --dump "1330:$WORK/refused1.json" --dump "1630:$WORK/free.json" \
  --dump "1760:$WORK/refused2.json" --dump "2540:$WORK/back.json" --dump "2700:$WORK/after.json"

check() { python3 "$HERE/check.py" "$@"; }
msg() { echo "shown(\"MessageWin\") and text(\"MessageWin/Name\") == \"dero\" and text(\"MessageWin/Text\").startswith(\"$1\")"; }
check "$WORK/stop.json" 'scenes["Village1"]["active"]' 'at("TutorialBattle") is not None'
check "$WORK/before.json" 'allies[0]["Level"] == 1 and allies[0]["NextExp"] == 16' 'myDB["money"] == 100' 'items == {}'
check "$WORK/start.json" 'scenes["Battle"]["active"]' 'SysDB["Enemy"] == 0' 'text("EnemyName2") == "タングステン"' \
  "$(msg 戦闘開始です。)"
check "$WORK/refused0.json" "$(msg まずは、)" 'text("turn") == "1ターン"' 'not shown("SkillWindow")'
check "$WORK/list.json" "$(msg 相手に攻撃をしましょう。)" 'shown("SkillWindow")'
check "$WORK/target.json" "$(msg 攻撃先の選択です。)" 'text("SelectText") == "▶対象を選択◀"'
check "$WORK/done0.json" "$(msg これで命令が完了しました。)" 'count("Line(Clone)") == 1'
check "$WORK/refused1.json" "$(msg 決定」を押して)" 'count("Line(Clone)") == 1' 'not shown("SkillWindow")'
check "$WORK/free.json" "$(msg 大まかな流れは)" 'text("turn") == "2ターン"'
check "$WORK/refused2.json" "$(msg 頑張って戦いましょう！)" 'scenes["Battle"]["active"]'
check "$WORK/back.json" '"Battle" not in scenes' 'scenes["Village1"]["active"]' 'SysDB["BattleResult"] == 1' \
  'allies[0]["Level"] == 2 and allies[0]["Exp"] == 30 and allies[0]["NextExp"] == 7 and allies[0]["CharaPt"] == 1' \
  'myDB["money"] == 150' 'items == {"0": 1}'
check "$WORK/after.json" 'at("TutorialBattle") is None' 'flags["Event"][30] == -1' \
  '"Battle" not in scenes' 'not SysDB["eventFlag"] and not SysDB["battleFlag"]'
echo "battle tutorial: ok"
