#!/usr/bin/env bash
# Every skill ID 0-101 is used at least once in one random battle on Field1: with
# the skill cycle switched on (LUMINATA_SKILL_CYCLE) every battler takes the IDs in
# turn, and both sides are too sturdy to fall, so the battle plays on until the
# whole table has acted. The run must end normally with the battle still going.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e/battle"
WORK="${KEEP_DIR:-$(mktemp -d)}"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
mkdir -p "$WORK/save"
python3 "$HERE/store.py" "$WORK/save/luminata.db"
python3 "$HERE/sturdy.py" "$SRC/content" "$WORK/content" "$WORK/save/luminata.db"

FRAMES=20000
{
  echo "30 tap titleButton2"
  echo "60 tap Save1"
  echo "260 key down 60"
  # decide whenever the command phase is back (presses during a turn are ignored)
  for f in $(seq 700 60 $((FRAMES - 100))); do echo "$f tap Button1"; done
} > "$WORK/input.txt"

LUMINATA_SKILL_CYCLE=1 "$GAME" --headless --seed 3 --content "$WORK/content" --save-dir "$WORK/save" \
  --input "$WORK/input.txt" --frames "$FRAMES" --dump "$FRAMES:$WORK/end.json" 2> "$WORK/log.txt"

python3 - "$WORK/log.txt" <<'PY'
import re
import sys
used = set()
for line in open(sys.argv[1], encoding="utf-8"):
    m = re.search(r"skill cycle: slot (\d) uses skill (\d+)", line)
    if m:
        used.add(int(m.group(2)))
missing = sorted(set(range(102)) - used)
if missing:
    sys.exit(f"battle every skill: never used: {missing}")
PY
python3 "$HERE/check.py" "$WORK/end.json" 'scenes["Battle"]["active"]' 'SysDB["battleFlag"]'
echo "battle every skill: ok"
