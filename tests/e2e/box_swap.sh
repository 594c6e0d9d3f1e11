#!/usr/bin/env bash
# The monster box from the lab's doctor in Village1: a party monster trades
# places with a box monster, another goes into an empty box cell (its party slot
# empties), a box monster fills an empty party slot, and leaving closes the gaps
# of the box in their order. Picking changes nothing; the map is active again
# afterwards. Screenshots land in $BOX_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
python3 "$HERE/lab/prepare.py" "$SRC/content" "$WORK/content" box
SHOTS="${BOX_SHOTS:-$WORK}"
mkdir -p "$SHOTS"
check() { python3 "$HERE/lab/check.py" "$@"; }

cat > "$WORK/input.txt" <<'IN'
30 key z
90 key z
150 tap Select2        # ボックスを見る
210 key z
270 tap PartyMonster1  # the carbon dioxide ...
300 tap MonsterButton4 # ... trades places with the oxygen at list index 7
330 tap PartyMonster2  # the water ...
360 tap MonsterButton2 # ... into the empty cell of index 5
390 tap MonsterButton1 # the graphite at index 4 ...
420 tap PartyMonster3  # ... into the empty third slot
460 tap BackButton
IN
"$GAME" --headless --seed 3 --content "$WORK/content" --scene Scenes/LabStart --save-dir "$WORK/save" \
  --input "$WORK/input.txt" --frames 500 \
  --screenshot "260:$SHOTS/box_open.png" --screenshot "285:$SHOTS/box_picked.png" \
  --screenshot "450:$SHOTS/box_swapped.png" \
  --dump "260:$WORK/open.json" --dump "285:$WORK/picked.json" --dump "320:$WORK/swapped.json" \
  --dump "380:$WORK/emptied.json" --dump "450:$WORK/filled.json" --dump "500:$WORK/left.json" >"$WORK/out.txt" 2>&1 ||
  { echo "box swap: exit status $?"; cat "$WORK/out.txt"; exit 1; }
if grep -q "content:" "$WORK/out.txt"; then cat "$WORK/out.txt"; exit 1; fi

check "$WORK/open.json" 'scenes["MonsterBank"]["active"]' 'SysDB["menueFlag"] and SysDB["eventFlag"]' \
  'owned == {0: 8, 1: 1, 4: 5, 7: 3, 9: 12}' 'myDB["party"] == [0, 1, -1, -1]' 'text("Page") == "1 / 2"' \
  'text("StatesWindow/Name") == "----------"'
check "$WORK/picked.json" 'text("StatesWindow/Name") == "二酸化炭素"' 'text("StatesWindow/level/Text") == "3"' \
  'owned == {0: 8, 1: 1, 4: 5, 7: 3, 9: 12}'
check "$WORK/swapped.json" 'owned == {0: 3, 1: 1, 4: 5, 7: 8, 9: 12}' 'myDB["party"] == [0, 1, -1, -1]'
check "$WORK/emptied.json" 'owned == {0: 3, 4: 5, 5: 1, 7: 8, 9: 12}' 'myDB["party"] == [0, -1, -1, -1]'
check "$WORK/filled.json" 'owned == {0: 3, 2: 5, 5: 1, 7: 8, 9: 12}' 'myDB["party"] == [0, -1, 2, -1]'
check "$WORK/left.json" '"MonsterBank" not in scenes' 'scenes["Village1"]["active"]' \
  'owned == {0: 3, 2: 5, 4: 1, 5: 8, 6: 12}' 'myDB["party"] == [0, -1, 2, -1]' \
  'ally(5)["Name"] == "二酸化炭素" and ally(5)["Level"] == 3' \
  'not SysDB["menueFlag"] and not SysDB["eventFlag"]'
echo "box swap: ok"
