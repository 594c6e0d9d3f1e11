#!/usr/bin/env bash
# Fast travel to another map: the question names the place, "yes" covers the
# screen, the old map goes, the new one is active with the player on its
# destination, and the menu has closed and let go of the field.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
check() { python3 "$HERE/title_dump.py" "$@"; }
for map in Village1 Town2; do
  if [ ! -f "$SRC/content/maps/$map.tmj" ]; then echo "menu travel: SKIP: $map does not exist yet"; exit 0; fi
done
mkdir -p "$WORK/save"
python3 "$HERE/title_store.py" write "$WORK/save/luminata.db"
python3 "$HERE/menu_store.py" "$WORK/save/luminata.db"
cat > "$WORK/input.txt" <<'IN'
30 tap titleButton2
100 tap Save1
300 tap 100 300
330 tap MainButton4
360 tap Jump1
390 tap YesButton
IN
"$GAME" --headless --seed 5 --save-dir "$WORK/save" --input "$WORK/input.txt" --frames 700 \
  --dump "380:$WORK/asked.json" --dump "700:$WORK/after.json" 2> "$WORK/log.txt" || { cat "$WORK/log.txt"; exit 1; }
check "$WORK/asked.json" 'shown("AlertWindow") and shown("JumpWindow")' \
  'obj("AlertPanel")["children"][0]["text"] == "ネオンの港町\nに移動しますか？"' \
  'obj("Jump0")["text"] == "はじまりの村" and obj("Jump2")["text"] == ""' 'not shown("Jump7")'
check "$WORK/after.json" '"Town2" in scenes and scenes["Town2"]["active"]' '"Village1" not in scenes' \
  '"Menue" not in scenes' 'SysDB["sceneName"] == "Town2"' \
  'not SysDB["menueFlag"] and not SysDB["eventFlag"]' \
  "obj(\"Player\")[\"pos\"][:2] == $(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["JumpDataList"][1]["position"][:2])' "$SRC/content/data/JumpDatas.json")"
echo "menu travel: ok"
