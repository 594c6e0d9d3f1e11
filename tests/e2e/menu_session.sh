#!/usr/bin/env bash
# A whole menu session from a continued game: the menu opens by the tap beside
# the pad; the party, a monster's states and traits with the one-time trait
# tutorial; a trait strengthened; a potion used; the attack glove put on; fast
# travel and the file looked at; a save; the return to the title; continue —
# and the field holds what was saved.
# KEEP_SCREENSHOTS=DIR keeps every window's picture.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
check() { python3 "$HERE/title_dump.py" "$@"; }
if [ ! -f "$SRC/content/maps/Village1.tmj" ]; then
  echo "menu session: SKIP: Village1 does not exist yet"
  exit 0
fi
mkdir -p "$WORK/save" "$WORK/shots"
python3 "$HERE/title_store.py" write "$WORK/save/luminata.db"
python3 "$HERE/menu_store.py" "$WORK/save/luminata.db"

cat > "$WORK/input.txt" <<'IN'
30 tap titleButton2
100 tap Save1
# beside the touch pad, on the field
300 tap 100 300
330 tap MainButton1
360 tap MonsterName1
# the trait tutorial shows once; this tap only closes it
400 tap 414 737
415 tap charaText0
430 tap Button1
460 tap Button2
490 tap Skill10
520 tap MonsterName5
550 tap MainButton2
580 tap Skill0
610 tap MonsterName1
640 tap MonsterName5
670 tap Skill1
700 tap MonsterName1
730 tap Skill10
760 tap MainButton4
790 tap Jump5
820 tap MainButton5
850 tap File0
880 tap Button1
910 tap MainButton3
940 tap Save1
1040 tap Save2
1070 tap YesButton
1300 tap titleButton2
1360 tap Save1
IN
shots=""
for s in 290:field 320:main 345:monsters 380:tutorial 425:trait 445:strengthened 565:items 595:target \
         625:healed 715:equipped 775:travel 835:file 865:entry 925:save 960:saving 1030:saved 1055:alert; do
  shots="$shots --screenshot ${s%%:*}:$WORK/shots/${s#*:}.png"
done
# shellcheck disable=SC2086
"$GAME" --headless --seed 5 --save-dir "$WORK/save" --input "$WORK/input.txt" --frames 1600 $shots \
  --dump "380:$WORK/states.json" --dump "445:$WORK/strengthened.json" --dump "625:$WORK/healed.json" \
  --dump "715:$WORK/equipped.json" --dump "865:$WORK/entry.json" --dump "1030:$WORK/saved.json" \
  --dump "1290:$WORK/title.json" --dump "1600:$WORK/end.json" 2> "$WORK/log.txt" || { cat "$WORK/log.txt"; exit 1; }

check "$WORK/states.json" '"Menue" in scenes' 'shown("TutoWindow")' 'SysDB["menueFlag"] and SysDB["eventFlag"]' \
  'shown("StatesWindow") and shown("SkillWindow") and shown("Line0")' \
  'obj("StatesValue")["text"] == "78\n90\n102\n90\n90"' 'obj("ExValue")["text"] == "20\n300\n10"' \
  'obj("charaText0")["text"] == "Ⅰ　吸水性" and obj("charaText1")["text"] == "Ⅰ　水和"' \
  'obj("charaText2")["text"] == ""'
check "$WORK/strengthened.json" 'shown("CharaWindow") and not shown("TutoWindow")' 'flags["Event"][41] == 1' 'allies[0]["Character"][0] == 2 and allies[0]["CharaPt"] == 5' \
  'obj("charaText0")["text"] == "Ⅱ　吸水性"' 'obj("Text3")["text"] == "↓　特性Pt 15 消費"'
check "$WORK/healed.json" 'allies[0]["NowHP"] == 120' 'items["0"] == 1' 'shown("MonsterWindow")' \
  'obj("HPvalue")["text"] == "120/134"'
check "$WORK/equipped.json" 'allies[0]["Equip"] == 21 and allies[0]["Attack"] == 108' '"21" not in items' \
  'shown("SkillWindow") and not shown("MonsterWindow")'
check "$WORK/entry.json" 'shown("FileWindow")' 'obj("Detail")["text"].startswith("<color=")'
check "$WORK/saved.json" 'shown("SaveWindow") and not shown("saveWait") and not shown("MenueMessageWin")' \
  'obj("OtherData")["text"].startswith("セーブデータ\n\n名前：ミズキ")'
check "$WORK/title.json" '"Title" in scenes and "Menue" not in scenes' \
  'not SysDB["menueFlag"] and not SysDB["eventFlag"]'
check "$WORK/end.json" '"Village1" in scenes and "Title" not in scenes and "Menue" not in scenes' \
  'allies[0]["NowHP"] == 120 and allies[0]["Equip"] == 21 and allies[0]["Attack"] == 108' \
  'allies[0]["Character"][0] == 2 and allies[0]["CharaPt"] == 5' \
  'items.get("0") == 1 and "21" not in items' 'myDB["money"] == 1234 and myDB["playerName"] == "ミズキ"'
if [ -n "${KEEP_SCREENSHOTS:-}" ]; then mkdir -p "$KEEP_SCREENSHOTS"; cp "$WORK"/shots/*.png "$KEEP_SCREENSHOTS"; fi
echo "menu session: ok"
