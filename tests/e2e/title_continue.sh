#!/usr/bin/env bash
# Continue: the save window previews a saved game, a release over a title command
# while it is open does nothing, and load carries the save into its map.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
check() { python3 "$HERE/title_dump.py" "$@"; }
mkdir -p "$WORK/save"
python3 "$HERE/title_store.py" write "$WORK/save/luminata.db"

cat > "$WORK/input.txt" <<'IN'
30 tap titleButton2
60 tap titleButton1
100 tap Save1
IN
"$GAME" --headless --seed 5 --save-dir "$WORK/save" --input "$WORK/input.txt" --frames 500 \
  --dump "50:$WORK/window.json" --dump "90:$WORK/still.json" --dump "500:$WORK/end.json"

check "$WORK/window.json" 'shown("SaveWindow")' 'shown("Save1") and shown("Save2")' \
  'obj("OtherData")["text"] == "セーブデータ\n\n名前：ミズキ\n所持金：1234G\n場所：はじまりの村"' \
  'obj("MonsterName")["text"] == "水\n\n\n\n"' 'obj("MonsterLevel")["text"] == "Level. 12\n\n\n\n"'
# The title commands are not live while the save window is open.
check "$WORK/still.json" 'shown("SaveWindow")' 'obj("AtomList") is not None' \
  'myDB["money"] == 100 and myDB["party"] == [0, 1, -1, -1]'

if [ ! -f "$SRC/content/maps/Village1.tmj" ] && [ ! -f "$SRC/content/scenes/Village1.json" ]; then
  echo "title continue: SKIP the map part: content/maps/Village1.tmj does not exist yet"
  exit 0
fi
check "$WORK/end.json" \
  '"Village1" in scenes and scenes["Village1"]["active"]' '"Title" not in scenes' \
  'myDB["playerName"] == "ミズキ" and myDB["money"] == 1234 and myDB["party"] == [0, -1, -1, -1]' \
  'allies[0]["ID"] == 1 and allies[0]["Level"] == 12 and allies[0]["NowHP"] == 90' \
  'SysDB["sceneName"] == "Village1" and SysDB["encount"] == 100 and SysDB["encItem"] == 37' \
  'obj("Player")["pos"] == [-5.5, 2.5, 0.0]'
echo "title continue: ok"
