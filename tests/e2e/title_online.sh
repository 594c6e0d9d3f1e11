#!/usr/bin/env bash
# Online: the title fades out and the lobby scene replaces it alone; the lobby's
# way back brings the title again.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
check() { python3 "$HERE/title_dump.py" "$@"; }

cat > "$WORK/input.txt" <<'IN'
30 tap titleButton3
300 tap BackButton
IN
"$GAME" --headless --seed 2 --save-dir "$WORK/save" --input "$WORK/input.txt" --frames 360 \
  --dump "140:$WORK/fading.json" --dump "250:$WORK/lobby.json" --dump "360:$WORK/back.json"
check "$WORK/fading.json" 'list(scenes) == ["Title"]'
check "$WORK/lobby.json" 'list(scenes) == ["NetWork"]' 'not SysDB["eventFlag"] and not SysDB["battleFlag"]'
check "$WORK/back.json" 'list(scenes) == ["Title"]' 'shown("titleButton1")' 'not shown("SaveWindow")'
echo "title online: ok"
