#!/usr/bin/env bash
# A navigator hint on the field: a saved game holding the navigator walks onto
# the menu hint on the way up to the lab; the tutorial box shows its heading and
# text, a tap closes it, crossing the spot again shows nothing, and after a save
# and a continue the hint is still gone. Screenshots land in $FIELD_TUTORIAL_SHOTS.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
check() { python3 "$HERE/title_dump.py" "$@"; }
mkdir -p "$WORK/save"
python3 "$HERE/title_store.py" write "$WORK/save/luminata.db"
NAVI=$(python3 -c "import json,sys; d=json.load(open(sys.argv[1]))['ItemDataList']; print([i for i, x in enumerate(d) if x['Name'] == 'ナビゲーション'][0])" "$SRC/content/data/ItemDatas.json")
# The navigator held, and no lure running out on the way (its notice would hold the walk).
python3 -c "import sqlite3,sys; db=sqlite3.connect(sys.argv[1]); db.executemany(\"INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?, 'int', ?)\", [('ItemPossess' + sys.argv[2], 1), ('encItem', 0)]); db.commit()" \
  "$WORK/save/luminata.db" "$NAVI"
TEXT=$(python3 -c "import json,sys; print(json.dumps(json.load(open(sys.argv[1]))['Tutorial'][1], ensure_ascii=False))" "$SRC/content/data/TutoDatas.json")

# The save stands at (-5.5, 2.5) on the square; the hint lies across the road
# up to the lab, two cells right and three up.
cat > "$WORK/input.txt" <<'IN'
30 tap titleButton2
100 tap Save1
300 key right 20
330 key up 28
420 key z
# back down off the spot and over it again
460 key down 20
500 key up 20
# saved over the slot it came from
580 tap 100 300
610 tap MainButton3
640 tap Save1
IN
SHOTS="${FIELD_TUTORIAL_SHOTS:-$WORK}"
mkdir -p "$SHOTS"
"$GAME" --headless --seed 5 --save-dir "$WORK/save" --input "$WORK/input.txt" --frames 900 \
  --screenshot "400:$SHOTS/field_tutorial_box.png" --screenshot "550:$SHOTS/field_tutorial_gone.png" \
  --dump "290:$WORK/before.json" --dump "400:$WORK/shown.json" --dump "440:$WORK/closed.json" \
  --dump "550:$WORK/again.json" 2> "$WORK/log.txt" || { cat "$WORK/log.txt"; exit 1; }

box_shown='obj("Tutorial")["pos"][1] > 1000'
box_hidden='obj("Tutorial")["pos"][1] < 0'
check "$WORK/before.json" '"Village1" in scenes' "$box_hidden" 'flags["Tutorial"][1] == 0' 'obj("TutoMenu") is not None'
check "$WORK/shown.json" "$box_shown" "obj(\"TutorialText\")[\"text\"] == \"●deroのナビゲーション\\n\\n\" + $TEXT" \
  'SysDB["eventFlag"]'
check "$WORK/closed.json" "$box_hidden" 'flags["Tutorial"][1] == -1' 'not SysDB["eventFlag"]'
check "$WORK/again.json" "$box_hidden" 'flags["Tutorial"][1] == -1' 'not SysDB["eventFlag"]' \
  'obj("Player")["pos"][1] > 4.5'

# Continued: the hint is still spent, and crossing its spot shows nothing.
cat > "$WORK/input2.txt" <<'IN'
30 tap titleButton2
100 tap Save1
300 key down 20
330 key up 20
IN
"$GAME" --headless --seed 5 --save-dir "$WORK/save" --input "$WORK/input2.txt" --frames 400 \
  --dump "290:$WORK/continued.json" --dump "390:$WORK/crossed.json" 2> "$WORK/log.txt" || { cat "$WORK/log.txt"; exit 1; }
check "$WORK/continued.json" '"Village1" in scenes' 'flags["Tutorial"][1] == -1' 'obj("Player")["pos"][1] > 4.5'
check "$WORK/crossed.json" "$box_hidden" 'not SysDB["eventFlag"]' 'obj("Player")["pos"][1] > 4.5'
echo "field tutorial: ok"
