#!/usr/bin/env bash
# A save into a store the game may not write (a read-only file in a read-only
# folder): the menu says so in its message window, the window closes on a tap,
# the preview still shows the old save, and the file keeps every key it had.
# Root writes through file modes, so as root the game runs as "nobody".
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e"
WORK="$(mktemp -d)"
cleanup() { chmod -R u+w "$WORK" 2>/dev/null || true; rm -rf "$WORK"; }
trap cleanup EXIT
check() { python3 "$HERE/title_dump.py" "$@"; }
if [ ! -f "$SRC/content/maps/Village1.tmj" ]; then
  echo "menu save read-only: SKIP: Village1 does not exist yet"
  exit 0
fi
mkdir -p "$WORK/save" "$WORK/out"
python3 "$HERE/title_store.py" write "$WORK/save/luminata.db"
python3 "$HERE/menu_store.py" "$WORK/save/luminata.db"
sum_before=$(sha256sum "$WORK/save/luminata.db" | cut -d' ' -f1)
keys_before=$(python3 "$HERE/title_store.py" count "$WORK/save/luminata.db")
chmod 0755 "$WORK"
chmod 0777 "$WORK/out"
chmod 0444 "$WORK/save/luminata.db"
chmod 0555 "$WORK/save"

cat > "$WORK/out/input.txt" <<'IN'
30 tap titleButton2
100 tap Save1
300 tap 100 300
330 tap MainButton3
360 tap Save1
480 tap 414 737
IN
run=("$GAME")
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv > /dev/null || { echo "menu save read-only: SKIP: no setpriv to drop root"; exit 0; }
  run=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$WORK/out" "$GAME")
fi
"${run[@]}" --headless --seed 5 --save-dir "$WORK/save" --input "$WORK/out/input.txt" --frames 520 \
  --dump "460:$WORK/out/refused.json" --dump "520:$WORK/out/closed.json" \
  --screenshot "460:$WORK/out/refused.png" 2> "$WORK/out/log.txt" || { cat "$WORK/out/log.txt"; exit 1; }

check "$WORK/out/refused.json" '"Menue" in scenes' 'shown("MenueMessageWin") and shown("SaveWindow")' \
  'not shown("saveWait")' \
  'obj("MenueMessageWin")["children"][0]["text"].startswith("セーブできませんでした。\n前のセーブデータはそのまま残っています。")' \
  'obj("OtherData")["text"] == "セーブデータ\n\n名前：ミズキ\n所持金：1234G\n場所：はじまりの村"'
check "$WORK/out/closed.json" 'not shown("MenueMessageWin") and shown("SaveWindow")' 'SysDB["menueFlag"]'
grep -q "readonly" "$WORK/out/log.txt" || { echo "the log does not give the store's reason"; cat "$WORK/out/log.txt"; exit 1; }
chmod 0755 "$WORK/save"
[ "$(sha256sum "$WORK/save/luminata.db" | cut -d' ' -f1)" = "$sum_before" ] || { echo "the store file changed"; exit 1; }
[ "$(python3 "$HERE/title_store.py" count "$WORK/save/luminata.db")" -eq "$keys_before" ] || { echo "keys changed"; exit 1; }
if [ -n "${KEEP_SCREENSHOT:-}" ]; then cp "$WORK/out/refused.png" "$KEEP_SCREENSHOT"; fi
echo "menu save read-only: ok"
