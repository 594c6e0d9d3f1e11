#!/usr/bin/env bash
# A tap in the field's menu band opens the menu over Village1; its close button
# closes it, the map is the active scene again and the player walks on. Nothing
# in the run is a content error. Screenshots land in $FIELD_MENU_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$(cd "$2" && pwd)"
HERE="$SRC/tests/e2e"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
check() { python3 "$HERE/title_dump.py" "$@"; }

# The shipped content, plus a scene that starts the field on Village1.
mkdir -p "$WORK/content/scenes"
for entry in "$SRC"/content/*; do
  [ "$(basename "$entry")" = scenes ] || ln -s "$entry" "$WORK/content/$(basename "$entry")"
done
cp "$SRC"/content/scenes/*.json "$WORK/content/scenes/"
echo '{"objects": [{"name": "FieldStart", "components": [{"type": "MapEnterStart", "map": "Scenes/Village1"}]}]}' \
  > "$WORK/content/scenes/FieldStart.json"
python3 "$HERE/greeted.py" "$WORK/content"

cat > "$WORK/input.txt" <<'IN'
60 tap 100 300      # the menu band left of the pad
100 key up 8        # held keys do nothing while the menu is open
140 tap MainButton0  # closes the menu
230 key up 8
IN
SHOTS="${FIELD_MENU_SHOTS:-$WORK}"
mkdir -p "$SHOTS"
set +e
"$GAME" --headless --content "$WORK/content" --scene Scenes/FieldStart --seed 3 --save-dir "$WORK/save" \
  --input "$WORK/input.txt" --frames 260 --screenshot "80:$SHOTS/field_menu_open.png" \
  --dump "50:$WORK/before.json" --dump "80:$WORK/open.json" --dump "130:$WORK/held.json" \
  --dump "220:$WORK/closed.json" --dump "260:$WORK/end.json" >"$WORK/out.txt" 2>&1
rc=$?
set -e
if [ "$rc" -ne 0 ] || grep -q "content:" "$WORK/out.txt"; then
  echo "field_menu: exit status $rc"; cat "$WORK/out.txt"; exit 1
fi

check "$WORK/before.json" '"Village1" in scenes and scenes["Village1"]["active"]' '"Menue" not in scenes' \
  'not SysDB["menueFlag"] and not SysDB["eventFlag"]'
check "$WORK/open.json" '"Menue" in scenes' 'shown("MainButton0")' 'SysDB["menueFlag"]' \
  'SysDB["sceneName"] == "Village1"' '"Village1" in scenes'
start=$(python3 -c "import json,sys; from pathlib import Path
d=json.load(open(sys.argv[1]))
def walk(ns):
    for n in ns:
        if n['name']=='Player': print(n['pos'][1]); sys.exit()
        walk(n.get('children', []))
for v in d['objects'].values(): walk(v)" "$WORK/before.json")
check "$WORK/held.json" '"Menue" in scenes' "obj(\"Player\")[\"pos\"][1] == $start"
check "$WORK/closed.json" '"Menue" not in scenes' 'scenes["Village1"]["active"]' \
  'not SysDB["menueFlag"] and not SysDB["eventFlag"]'
check "$WORK/end.json" '"Menue" not in scenes' "obj(\"Player\")[\"pos\"][1] > $start + 0.2"
echo "field menu: ok"
