#!/usr/bin/env bash
# A store file SQLite cannot read: the game starts anyway with an empty slot,
# the file is kept under luminata.db.unreadable-<date> (an earlier one is never
# replaced), the save window tells the player once, and a new store works.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
check() { python3 "$HERE/title_dump.py" "$@"; }
mkdir -p "$WORK/save"
head -c 20000 /dev/urandom > "$WORK/bad.db"
cp "$WORK/bad.db" "$WORK/save/luminata.db"
# Moved aside on an earlier day's run: must stay as it is.
echo "an older unreadable store" > "$WORK/save/luminata.db.unreadable-2026-04-01"

cat > "$WORK/input.txt" <<'IN'
30 tap titleButton2
60 tap Save0
90 tap titleButton2
IN
# Headless runs read the date 2026-04-01.
"$GAME" --headless --seed 5 --save-dir "$WORK/save" --input "$WORK/input.txt" --frames 120 \
  --dump "50:$WORK/told.json" --dump "110:$WORK/again.json" --screenshot "50:$WORK/told.png" \
  2> "$WORK/log.txt" || { cat "$WORK/log.txt"; exit 1; }

check "$WORK/told.json" 'shown("SaveWindow")' 'not shown("Save1") and not shown("Save2")' \
  'obj("OtherData")["text"] == "セーブデータ\n\n なし\n読み込めないセーブデータを\n別の名前で残しました：\nluminata.db.unreadable-2026-04-01.2"'
check "$WORK/again.json" 'shown("SaveWindow")' 'obj("OtherData")["text"] == "セーブデータ\n\n なし"'
cmp "$WORK/bad.db" "$WORK/save/luminata.db.unreadable-2026-04-01.2" || { echo "the unreadable file was not kept whole"; exit 1; }
[ "$(cat "$WORK/save/luminata.db.unreadable-2026-04-01")" = "an older unreadable store" ] || { echo "an earlier aside file was replaced"; exit 1; }
grep -q "luminata.db.unreadable-2026-04-01.2" "$WORK/log.txt" || { echo "the log does not name the aside file"; cat "$WORK/log.txt"; exit 1; }
[ -s "$WORK/told.png" ] || { echo "no screenshot of the notice"; exit 1; }
if [ -n "${KEEP_SCREENSHOT:-}" ]; then cp "$WORK/told.png" "$KEEP_SCREENSHOT"; fi
# The fresh store is a real one.
[ "$(python3 "$HERE/title_store.py" count "$WORK/save/luminata.db")" -eq 0 ] || { echo "the fresh store is not empty"; exit 1; }
echo "title store unreadable: ok"
