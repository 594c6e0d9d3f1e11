#!/usr/bin/env bash
# A battle plays the same with idle frames skipped: a random encounter on Field1
# fought by the automatic choice gives the same state and the same battle log
# (every action, HP change, state and random draw in order), frame for frame,
# with and without --skip-idle-frames, through the victory pages and back on the
# field.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e/battle"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT

cat > "$WORK/input.txt" <<'IN'
30 tap titleButton2
60 tap Save1
260 key down 60
# the command window's automatic choice wins in one turn; then the victory pages
600 tap Button2
+20 tap commandButton1
+700 key z
+60 key z
+60 key z
+60 key z
+60 key z
IN
run() {
  rm -rf "$WORK/save"; mkdir -p "$WORK/save"
  python3 "$HERE/store.py" "$WORK/save/luminata.db"
  "$GAME" --headless --seed 5 --save-dir "$WORK/save" --input "$WORK/input.txt" --frames 2600 "${@:2}" \
    --dump "700:$WORK/$1-700.json" --dump "1400:$WORK/$1-1400.json" --dump "2100:$WORK/$1-2100.json" \
    --dump "2600:$WORK/$1-2600.json"
}
run full
run skip --skip-idle-frames
python3 - "$WORK/full-700.json" "$WORK/full-2100.json" "$WORK/full-2600.json" <<'PY'
import json, sys
names = [[s["name"] for s in json.load(open(p))["scenes"]] for p in sys.argv[1:3]]
assert "Battle" in names[0], "no battle by frame 700"
assert "Battle" not in names[1] and "Field1" in names[1], "not back on the field by frame 2100"
# The dumps carry the battle's log (actions, HP and SP changes, states, draws in
# order); comparing the dumps compares the logs, so the log must hold the fight.
log = json.load(open(sys.argv[3]))["battleLog"]["lines"]
for kind in ("battle group", "turn ", "act ", "hp ", "rand "):
    assert any(line.startswith(kind) for line in log), f"the battle log has no {kind!r} line"
PY
for f in 700 1400 2100 2600; do
  cmp "$WORK/full-$f.json" "$WORK/skip-$f.json" || { echo "frame $f differs with idle frames skipped"; exit 1; }
done
echo "battle idle skip: ok"
