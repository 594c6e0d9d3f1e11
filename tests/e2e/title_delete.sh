#!/usr/bin/env bash
# Delete: refusing keeps the save; confirming empties the whole store (the online
# history too), the open window shows the empty preview at once, load and delete
# are hidden, and a release where load was does nothing.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
check() { python3 "$HERE/title_dump.py" "$@"; }
mkdir -p "$WORK/save"
python3 "$HERE/title_store.py" write "$WORK/save/luminata.db"
keys_before=$(python3 "$HERE/title_store.py" count "$WORK/save/luminata.db")

# Save1 (load) sits at canvas (184, 397.5) while the window is open.
cat > "$WORK/input.txt" <<'IN'
30 tap titleButton2
60 tap Save2
90 tap NoButton
120 tap Save2
150 tap YesButton
180 tap 184 397.5
IN
"$GAME" --headless --seed 5 --save-dir "$WORK/save" --input "$WORK/input.txt" --frames 400 \
  --dump "80:$WORK/ask.json" --dump "110:$WORK/kept.json" --dump "152:$WORK/gone.json" --dump "400:$WORK/end.json"

check "$WORK/ask.json" 'shown("AlertWindow")' 'shown("SaveWindow")'
check "$WORK/kept.json" 'not shown("AlertWindow")' 'shown("Save1") and shown("Save2")' \
  'obj("OtherData")["text"].startswith("セーブデータ\n\n名前：ミズキ")'
check "$WORK/gone.json" 'not shown("AlertWindow")' 'shown("SaveWindow")' \
  'obj("OtherData")["text"] == "セーブデータ\n\n なし"' 'obj("MonsterName")["text"] == ""' \
  'obj("MonsterLevel")["text"] == ""' 'not shown("Save1") and not shown("Save2")'
check "$WORK/end.json" 'list(scenes) == ["Title"]' 'shown("SaveWindow")' 'not shown("AlertWindow")'
keys_after=$(python3 "$HERE/title_store.py" count "$WORK/save/luminata.db")
[ "$keys_before" -gt 40 ] || { echo "fixture wrote only $keys_before keys"; exit 1; }
[ "$keys_after" -eq 0 ] || { echo "store still holds $keys_after keys after deletion"; exit 1; }
echo "title delete: ok"
