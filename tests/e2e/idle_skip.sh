#!/usr/bin/env bash
# Skipping idle frames changes nothing that can be seen: a new game from the title
# through the opening into Village1 gives the same dumps, frame for frame, with
# and without --skip-idle-frames; the option needs --headless.
set -euo pipefail
GAME="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

cat > "$WORK/input.txt" <<'IN'
30 tap titleButton1
400 tap name12
+10 tap name47
+10 tap name38
+10 tap name49
+10 tap name52
+10 tap name51
+30 tap nameYes
+600 key up 20
+200 key z
IN

run() {
  rm -rf "$WORK/save"
  "$GAME" --headless --seed 11 --save-dir "$WORK/save" --input "$WORK/input.txt" --frames 4600 "${@:2}" \
    --dump "29:$WORK/$1-29.json" --dump "450:$WORK/$1-450.json" --dump "1200:$WORK/$1-1200.json" \
    --dump "4300:$WORK/$1-4300.json" --dump "4600:$WORK/$1-4600.json"
}
run full
run skip --skip-idle-frames
for f in 29 450 1200 4300 4600; do
  cmp "$WORK/full-$f.json" "$WORK/skip-$f.json" || { echo "frame $f differs with idle frames skipped"; exit 1; }
done

set +e; "$GAME" --skip-idle-frames --frames 1 >"$WORK/out.txt" 2>&1; got=$?; set -e
[ "$got" -eq 2 ] || { echo "status $got for --skip-idle-frames with a window"; cat "$WORK/out.txt"; exit 1; }
echo "idle skip: ok"
