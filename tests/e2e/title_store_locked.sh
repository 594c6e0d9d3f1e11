#!/usr/bin/env bash
# Another program holds the save store's write lock for the whole run: the game
# starts, the save window previews the save, a deletion that cannot take the lock
# says so in the window and keeps every key, and load still carries the save into
# its map (reading takes no lock).
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e"
WORK="$(mktemp -d)"
LOCKER=""
cleanup() {
  if [ -n "$LOCKER" ]; then kill "$LOCKER" 2>/dev/null || true; wait "$LOCKER" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT
check() { python3 "$HERE/title_dump.py" "$@"; }
mkdir -p "$WORK/save"
python3 "$HERE/title_store.py" write "$WORK/save/luminata.db"
keys_before=$(python3 "$HERE/title_store.py" count "$WORK/save/luminata.db")

python3 "$HERE/title_store.py" lock "$WORK/save/luminata.db" "$WORK/locked" &
LOCKER=$!
for _ in $(seq 100); do [ -f "$WORK/locked" ] && break; sleep 0.1; done
[ -f "$WORK/locked" ] || { echo "the locker never took the lock"; exit 1; }

cat > "$WORK/input.txt" <<'IN'
30 tap titleButton2
60 tap Save2
90 tap YesButton
130 tap Save1
IN
"$GAME" --headless --seed 5 --save-dir "$WORK/save" --input "$WORK/input.txt" --frames 600 \
  --dump "50:$WORK/window.json" --dump "100:$WORK/refused.json" --dump "600:$WORK/end.json" \
  --screenshot "100:$WORK/refused.png" 2> "$WORK/log.txt" || { cat "$WORK/log.txt"; exit 1; }

check "$WORK/window.json" 'shown("SaveWindow")' 'shown("Save1") and shown("Save2")' \
  'obj("OtherData")["text"] == "セーブデータ\n\n名前：ミズキ\n所持金：1234G\n場所：はじまりの村"'
check "$WORK/refused.json" 'shown("SaveWindow")' 'not shown("AlertWindow")' \
  'shown("Save1") and shown("Save2")' \
  'obj("OtherData")["text"] == "セーブデータ\n\n名前：ミズキ\n所持金：1234G\n場所：はじまりの村\nセーブデータを削除できませんでした\nluminata.db"'
grep -q "luminata.db" "$WORK/log.txt" || { echo "the log does not name the store file"; cat "$WORK/log.txt"; exit 1; }
[ -s "$WORK/refused.png" ] || { echo "no screenshot of the refusal"; exit 1; }
if [ -n "${KEEP_SCREENSHOT:-}" ]; then cp "$WORK/refused.png" "$KEEP_SCREENSHOT"; fi

kill "$LOCKER"; wait "$LOCKER" 2>/dev/null || true; LOCKER=""
keys_after=$(python3 "$HERE/title_store.py" count "$WORK/save/luminata.db")
[ "$keys_after" -eq "$keys_before" ] || { echo "the store holds $keys_after keys, had $keys_before"; exit 1; }

if [ ! -f "$SRC/content/maps/Village1.tmj" ] && [ ! -f "$SRC/content/scenes/Village1.json" ]; then
  echo "title store locked: SKIP the map part: Village1 does not exist yet"
  exit 0
fi
check "$WORK/end.json" '"Village1" in scenes and scenes["Village1"]["active"]' '"Title" not in scenes' \
  'myDB["playerName"] == "ミズキ" and myDB["money"] == 1234'
echo "title store locked: ok"
