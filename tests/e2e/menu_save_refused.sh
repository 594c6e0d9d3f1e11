#!/usr/bin/env bash
# A save the store cannot take, from the field menu: another program holds the
# store's write lock for the whole run, and then the store's disk is full. Each
# time the menu says so in its message window, the preview still shows the old
# save, the game goes on, and the file keeps every key it had. The full disk needs
# a tiny tmpfs, so that half runs only where mounting is allowed (as root).
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e"
WORK="$(mktemp -d)"
LOCKER=""
cleanup() {
  if [ -n "$LOCKER" ]; then kill "$LOCKER" 2>/dev/null || true; wait "$LOCKER" 2>/dev/null || true; fi
  umount "$WORK/disk" 2>/dev/null || true
  [ -n "${KEEP:-}" ] || rm -rf "$WORK"
}
trap cleanup EXIT
check() { python3 "$HERE/title_dump.py" "$@"; }
count() { python3 "$HERE/title_store.py" count "$1"; }

cat > "$WORK/input.txt" <<'IN'
30 tap titleButton2
100 tap Save1
300 tap 100 300
330 tap MainButton3
360 tap Save1
480 tap 414 737
IN
# save_refused CASE FOLDER: loads the save in FOLDER, saves from the menu, and
# checks the refusal, the preview and that the game goes on.
save_refused() {
  local name="$1" dir="$2"
  mkdir -p "$WORK/$name"
  "$GAME" --headless --seed 5 --save-dir "$dir" --input "$WORK/input.txt" --frames 560 \
    --dump "460:$WORK/$name/refused.json" --dump "560:$WORK/$name/closed.json" \
    --screenshot "460:$WORK/$name/refused.png" 2> "$WORK/$name/log.txt" || { cat "$WORK/$name/log.txt"; exit 1; }
  check "$WORK/$name/refused.json" '"Menue" in scenes' 'shown("MenueMessageWin") and shown("SaveWindow")' \
    'not shown("saveWait")' \
    'obj("MenueMessageWin")["children"][0]["text"].startswith("セーブできませんでした。\n前のセーブデータはそのまま残っています。")' \
    'obj("OtherData")["text"] == "セーブデータ\n\n名前：ミズキ\n所持金：1234G\n場所：はじまりの村"' ||
    { echo "menu save $name: no refusal"; cat "$WORK/$name/log.txt"; exit 1; }
  check "$WORK/$name/closed.json" 'not shown("MenueMessageWin") and shown("SaveWindow")' 'SysDB["menueFlag"]'
  grep -q "luminata.db" "$WORK/$name/log.txt" || { echo "menu save $name: the log does not name the store"; exit 1; }
}

# Locked by another program.
mkdir -p "$WORK/locked-save"
python3 "$HERE/title_store.py" write "$WORK/locked-save/luminata.db"
python3 "$HERE/menu_store.py" "$WORK/locked-save/luminata.db"
keys_before=$(count "$WORK/locked-save/luminata.db")
python3 "$HERE/title_store.py" lock "$WORK/locked-save/luminata.db" "$WORK/lock-held" &
LOCKER=$!
for _ in $(seq 100); do [ -f "$WORK/lock-held" ] && break; sleep 0.1; done
[ -f "$WORK/lock-held" ] || { echo "the locker never took the lock"; exit 1; }
save_refused locked "$WORK/locked-save"
kill "$LOCKER"; wait "$LOCKER" 2>/dev/null || true; LOCKER=""
[ "$(count "$WORK/locked-save/luminata.db")" -eq "$keys_before" ] || { echo "menu save locked: keys changed"; exit 1; }
echo "menu save locked: ok"

# A full disk.
mkdir -p "$WORK/disk"
if ! mount -t tmpfs -o size=64k tmpfs "$WORK/disk" 2>/dev/null; then
  echo "menu save full: SKIP: cannot mount a small tmpfs here"
  exit 0
fi
mkdir -p "$WORK/disk/save"
python3 "$HERE/title_store.py" write "$WORK/disk/save/luminata.db"
python3 "$HERE/menu_store.py" "$WORK/disk/save/luminata.db"
sum_before=$(sha256sum "$WORK/disk/save/luminata.db" | cut -d' ' -f1)
dd if=/dev/zero of="$WORK/disk/filler" bs=1k count=256 2>/dev/null || true
save_refused full "$WORK/disk/save"
rm -f "$WORK/disk/filler"
[ "$(sha256sum "$WORK/disk/save/luminata.db" | cut -d' ' -f1)" = "$sum_before" ] || { echo "menu save full: the store file changed"; exit 1; }
echo "menu save full: ok"
