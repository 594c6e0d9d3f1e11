#!/usr/bin/env bash
# The save store in a folder the game may not write (a read-only file in a
# read-only folder): the title previews the save, a deletion says it could not
# be done and keeps the file byte for byte, and continue still carries the save
# into its map. Root writes through file modes, so as root the game runs as
# "nobody".
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e"
WORK="$(mktemp -d)"
cleanup() { chmod -R u+w "$WORK" 2>/dev/null || true; [ -n "${KEEP:-}" ] || rm -rf "$WORK"; }
trap cleanup EXIT
check() { python3 "$HERE/title_dump.py" "$@"; }
mkdir -p "$WORK/save" "$WORK/out"
python3 "$HERE/title_store.py" write "$WORK/save/luminata.db"
sum_before=$(sha256sum "$WORK/save/luminata.db" | cut -d' ' -f1)
chmod 0755 "$WORK"
chmod 0777 "$WORK/out"
chmod 0444 "$WORK/save/luminata.db"
chmod 0555 "$WORK/save"

cat > "$WORK/out/input.txt" <<'IN'
30 tap titleButton2
60 tap Save2
90 tap YesButton
130 tap Save1
IN
run=("$GAME")
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv > /dev/null || { echo "title store read-only: SKIP: no setpriv to drop root"; exit 0; }
  run=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$WORK/out" "$GAME")
fi
"${run[@]}" --headless --seed 5 --save-dir "$WORK/save" --input "$WORK/out/input.txt" --frames 600 \
  --dump "50:$WORK/out/window.json" --dump "120:$WORK/out/refused.json" --dump "600:$WORK/out/end.json" \
  2> "$WORK/out/log.txt" || { cat "$WORK/out/log.txt"; exit 1; }

check "$WORK/out/window.json" 'shown("SaveWindow")' \
  'obj("OtherData")["text"] == "セーブデータ\n\n名前：ミズキ\n所持金：1234G\n場所：はじまりの村"'
check "$WORK/out/refused.json" 'shown("SaveWindow")' 'shown("Save1") and shown("Save2")' \
  'obj("OtherData")["text"].endswith("場所：はじまりの村\nセーブデータを削除できませんでした\nluminata.db")'
check "$WORK/out/end.json" '"Village1" in scenes and scenes["Village1"]["active"]' '"Title" not in scenes' \
  'myDB["playerName"] == "ミズキ" and myDB["money"] == 1234'
chmod 0755 "$WORK/save"
[ "$(sha256sum "$WORK/save/luminata.db" | cut -d' ' -f1)" = "$sum_before" ] || { echo "the store file changed"; exit 1; }
echo "title store read-only: ok"
