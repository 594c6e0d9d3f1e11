#!/usr/bin/env bash
# Capture on Field1 with a full party: 高級捕集セット on the second enemy catches
# 水素, the party must send someone to the box ("送らない" is not offered), 酸素
# goes to the first free box entry after the Yes/No window and 水素 takes its
# place; the item is spent and the battle ends without a victory. A second run
# with all 400 entries taken refuses the capture item before use and keeps it.
# Screenshots land in $BATTLE_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e/battle"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
mkdir -p "$WORK/save" "$WORK/full"
python3 "$HERE/party_store.py" "$WORK/save/luminata.db" "$HERE/capture_party.json"
python3 "$HERE/party_store.py" "$WORK/full/luminata.db" "$HERE/capture_party_boxfull.json"
cat > "$WORK/input.txt" <<'IN'
30 tap titleButton2
60 tap Save1
260 key down 60
# the item list, the capture set, the second enemy, decide
600 tap Button3
650 tap Skill1
700 tap StatesEnemy2
750 tap Button1
# the two messages, then 酸素 goes to the box
1000 key z
1060 key z
1120 tap StatesAlly2
1170 tap YesButton
IN
SHOTS="${BATTLE_SHOTS:-$WORK}"
mkdir -p "$SHOTS"
"$GAME" --headless --seed 1 --save-dir "$WORK/save" --input "$WORK/input.txt" --frames 1500 \
  --screenshot "970:$SHOTS/battle_caught.png" --screenshot "1100:$SHOTS/battle_send.png" \
  --screenshot "1150:$SHOTS/battle_send_check.png" \
  --dump "590:$WORK/before.json" --dump "970:$WORK/caught.json" --dump "1100:$WORK/send.json" \
  --dump "1150:$WORK/check.json" --dump "1500:$WORK/after.json"

check() { python3 "$HERE/check.py" "$@"; }
check "$WORK/before.json" 'scenes["Battle"]["active"]' 'items.get("28") == 3' 'allies[1]["Name"] == "酸素"' \
  'len(allies) == 5' 'text("EnemyName2") == "水素"'
check "$WORK/caught.json" 'shown("MessageWin")' 'text("MessageWin/Text") == "水素\nを捕集した！"'
check "$WORK/send.json" 'text("SelectText") == "▶対象を選択◀"' 'not shown("Button1")' 'not shown("Button2")' \
  'not shown("Button4")' 'not shown("SkillWindow")' 'not shown("GetWin")'
check "$WORK/check.json" 'shown("GetWin")' 'text("GetWin/GetText") == "酸素\nをモンスターボックスに送ります"'
check "$WORK/after.json" '"Battle" not in scenes' 'scenes["Field1"]["active"]' 'SysDB["BattleResult"] == 2' \
  'items.get("28") == 2' 'myDB["money"] == 500' 'myDB["party"] == [0, 1, 2, 3]' \
  'allies[1]["Name"] == "水素" and allies[1]["ID"] == 2 and allies[1]["HP"] == allies[1]["NowHP"]' \
  'allies[1]["Skill"] == [0, 1] and allies[1]["Equip"] == -1' \
  'allies[5]["index"] == 5 and allies[5]["Name"] == "酸素" and allies[5]["Level"] == 10' 'len(allies) == 6'

# The box is full as well: the capture set is refused and kept, the list stays open.
"$GAME" --headless --seed 1 --save-dir "$WORK/full" --input <(head -n 6 "$WORK/input.txt") --frames 700 \
  --screenshot "690:$SHOTS/battle_box_full.png" --dump "690:$WORK/full.json"
check "$WORK/full.json" 'shown("MessageWin")' \
  'text("MessageWin/Text") == "モンスターボックスがいっぱいなので\n高級捕集セットは使えません。"' \
  'items.get("28") == 3' 'shown("SkillWindow")'
echo "battle capture: ok"
