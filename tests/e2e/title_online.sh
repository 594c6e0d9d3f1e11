#!/usr/bin/env bash
# Online: the title fades out and the lobby scene replaces it alone; with no room
# server to reach it says so, and its way back brings the title again.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
check() { python3 "$HERE/title_dump.py" "$@"; }

cat > "$WORK/input.txt" <<'IN'
30 tap titleButton3
250 tap 414 300
+30 tap TitleButton
IN
# Nothing listens on port 1: the connection is refused at once (frames in real time,
# so the refusal arrives before the lobby is looked at).
LUMINATA_ROOM_SERVER=127.0.0.1:1 "$GAME" --headless --real-time --seed 2 --save-dir "$WORK/save" --input "$WORK/input.txt" \
  --frames 700 --dump "140:$WORK/fading.json" --dump "240:$WORK/lobby.json" --dump "700:$WORK/back.json"
check "$WORK/fading.json" 'list(scenes) == ["Title"]'
check "$WORK/lobby.json" 'list(scenes) == ["NetWork"]' 'not SysDB["eventFlag"] and not SysDB["battleFlag"]' \
  'shown("MessageWindow")'
check "$WORK/back.json" 'list(scenes) == ["Title"]' 'shown("titleButton1")' 'not shown("SaveWindow")'
echo "title online: ok"
