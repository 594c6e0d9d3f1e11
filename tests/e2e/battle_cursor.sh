#!/usr/bin/env bash
# The list cursor and the command window's cursor frame the row held under the
# pointer: holding on the item list's first line and on the command window's
# first choice draws the accent colour down both ends of that row at mid-height.
# The list's "キャンセル" and the command window's choices are plain buttons: a
# line across their faces clear of the label is one colour (no cost column).
# The command window holds its last choice, "戻る", inside its frame: below that
# button the window's inner line still shows before the outer edge.
# (The screen is 828 x 1475 design pixels headless; "down X Y" counts Y from the
# bottom.) Screenshots land in $BATTLE_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e/battle"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
mkdir -p "$WORK/save"
python3 "$HERE/party_store.py" "$WORK/save/luminata.db" /dev/stdin <<'SPEC'
{"party": [{"id": 1, "name": "水", "level": 12, "hp": 134, "sp": 60, "stats": [78, 70, 62, 70, 60]}],
 "items": {"0": 3, "1": 2}}
SPEC
cat > "$WORK/input.txt" <<'IN'
30 tap titleButton2
60 tap Save1
260 key down 60
514 tap Button3
530 down 218 477
555 move 400 40
560 up
600 tap Cancel
640 tap Button2
660 down 415 460
IN
SHOTS="${BATTLE_SHOTS:-$WORK}"
mkdir -p "$SHOTS"
"$GAME" --headless --seed 1 --save-dir "$WORK/save" --input "$WORK/input.txt" --frames 700 \
  --dump "550:$WORK/list.json" --dump "680:$WORK/command.json" \
  --screenshot "550:$SHOTS/battle_cursor_list.png" --screenshot "680:$SHOTS/battle_cursor_command.png"

python3 "$HERE/check.py" "$WORK/list.json" 'text("textDetail") != ""' 'shown("SkillWindow")'
python3 "$HERE/check.py" "$WORK/command.json" 'shown("CommandWin")'
python3 - "$SHOTS" "$HERE" <<'PY'
import sys
shots, here = sys.argv[1:3]
sys.path.insert(0, here)
from png import read

accent = (255, 209, 102)
# (picture, the row's two ends at mid-height): Skill1 is 386 wide about x 218, the
# first command 490 wide about x 415.
for name, y, ends in (("battle_cursor_list.png", 986, (27, 409)), ("battle_cursor_command.png", 1007, (172, 657))):
    pixel = read(f"{shots}/{name}")
    for x in ends:
        got = [pixel(x + dx, y) for dx in (-1, 0, 1)]
        if not any(all(abs(a - b) <= 8 for a, b in zip(c, accent)) for c in got):
            sys.exit(f"battle cursor: {name} at ({x}, {y}) shows {got}, not the accent")


def near(c, want):
    return all(abs(a - b) <= 8 for a, b in zip(c, want))


pixel = read(f"{shots}/battle_cursor_command.png")
column = [(y, pixel(300, y)) for y in range(1250, 1360)]
edge = next(y for y, c in column if near(c, (168, 216, 255)))  # the window's outer edge
face = max(y for y, c in column if y < edge and (near(c, (63, 81, 143)) or near(c, (43, 71, 143))))
if not any(near(c, (73, 96, 127)) for y, c in column if face < y < edge):
    sys.exit(f"battle cursor: 戻る runs over the command window's frame (face to {face}, edge at {edge})")

# (picture, y, x from, x to) across a face above or below its label
for name, y, x0, x1 in (("battle_cursor_list.png", 1360, 310, 520), ("battle_cursor_command.png", 1170, 200, 630),
                        ("battle_cursor_command.png", 1202, 200, 630)):
    pixel = read(f"{shots}/{name}")
    colours = {pixel(x, y) for x in range(x0, x1)}
    if len(colours) != 1:
        sys.exit(f"battle cursor: {name} row {y} from {x0} to {x1} is not one face: {sorted(colours)}")
PY
echo "battle cursor: ok"
