#!/usr/bin/env bash
# The save store on a full disk: the game starts, the save window previews the
# save, a deletion that cannot be written says so in the window and keeps every
# key. Needs a tiny tmpfs, so it runs only where mounting is allowed (as root).
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e"
WORK="$(mktemp -d)"
DISK="$WORK/disk"
mkdir -p "$DISK"
cleanup() {
  umount "$DISK" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
if ! mount -t tmpfs -o size=64k tmpfs "$DISK" 2>/dev/null; then
  echo "title store full: SKIP: cannot mount a small tmpfs here"
  exit 0
fi
check() { python3 "$HERE/title_dump.py" "$@"; }
mkdir -p "$DISK/save"
python3 "$HERE/title_store.py" write "$DISK/save/luminata.db"
keys_before=$(python3 "$HERE/title_store.py" count "$DISK/save/luminata.db")
dd if=/dev/zero of="$DISK/filler" bs=1k count=256 2>/dev/null || true

cat > "$WORK/input.txt" <<'IN'
30 tap titleButton2
60 tap Save2
90 tap YesButton
IN
"$GAME" --headless --seed 5 --save-dir "$DISK/save" --input "$WORK/input.txt" --frames 130 \
  --dump "120:$WORK/refused.json" 2> "$WORK/log.txt" || { cat "$WORK/log.txt"; exit 1; }
check "$WORK/refused.json" 'shown("SaveWindow")' 'shown("Save1") and shown("Save2")' \
  'obj("OtherData")["text"].endswith("場所：はじまりの村\nセーブデータを削除できませんでした\nluminata.db")'
grep -q "disk is full" "$WORK/log.txt" || { echo "the log does not say why"; cat "$WORK/log.txt"; exit 1; }
rm -f "$DISK/filler"
keys_after=$(python3 "$HERE/title_store.py" count "$DISK/save/luminata.db")
[ "$keys_after" -eq "$keys_before" ] || { echo "the store holds $keys_after keys, had $keys_before"; exit 1; }
echo "title store full: ok"
