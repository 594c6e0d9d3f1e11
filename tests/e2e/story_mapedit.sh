#!/usr/bin/env bash
# The story's map edits played headless. In the grassland the paddock's gate
# bars the way until its keeper raises it, then the player walks under it into
# the paddock; in the crystal cave the gallery's gate does the same. The
# farmer's acid field blooms after the right answer (limestone), first in
# sprouting patches, then in flowers; leaving for the village and coming back
# finds it still in bloom at once.
# DEBUG SHORTCUTS: each run starts from a save standing near the keeper or the
# farmer, with no random encounters. Screenshots land in $STORY_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
SHOTS="${STORY_SHOTS:-$WORK/shots}"
mkdir -p "$SHOTS"
check() { python3 "$HERE/title_dump.py" "$@"; }

run() {  # NAME MAP X Y FRAMES INPUT [RUNNER OPTIONS...]
  local dir="$WORK/$1" frames="$5"
  mkdir -p "$dir/save"
  python3 - "$dir/spec.json" "$2" "$3" "$4" <<'PY'
import json, sys
out, scene, x, y = sys.argv[1:5]
spec = {"scene": scene, "x": float(x), "y": float(y), "encount": 100000, "money": 1000,
        "party": [{"id": 8, "name": "二酸化炭素", "level": 60, "hp": 900, "sp": 400,
                   "stats": [400, 300, 400, 300, 300], "exp": 0, "next": 9000, "skills": [0, 1],
                   "grow": [7, 6, 4, 4, 4, 4, 4]}],
        "events": {"10": 3, "30": -1, "52": -1, "53": -1}}
json.dump(spec, open(out, "w"), ensure_ascii=False)
PY
  python3 "$HERE/battle/party_store.py" "$dir/save/luminata.db" "$dir/spec.json"
  # load the save, then the moves of the run
  printf '30 tap titleButton2\n60 tap Save1\n%b' "$6" > "$dir/input.txt"
  shift 6
  "$GAME" --headless --seed 4 --save-dir "$dir/save" --input "$dir/input.txt" --frames "$frames" "$@" \
    2> "$dir/log.txt" || { cat "$dir/log.txt"; exit 1; }
  if grep -q "content:" "$dir/log.txt"; then cat "$dir/log.txt"; exit 1; fi
}

# Pixels of the field's four looks in a screenshot (their colours are their own).
looks() {
  python3 - "$1" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
pos, idat = 8, b""
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    if kind == b"IHDR":
        w, h, depth, ctype = struct.unpack(">IIBB", data[pos + 8:pos + 18])
    elif kind == b"IDAT":
        idat += data[pos + 8:pos + 8 + n]
    pos += 12 + n
bpp = {2: 3, 6: 4}[ctype]
raw, stride, prev = zlib.decompress(idat), w * bpp, bytearray(w * bpp)
colours = {bytes.fromhex(c): name for c, name in
           (("9a8a5a", "withered"), ("7ed957", "sprouts"), ("ffcf3f", "yellow"), ("fffdf0", "white"))}
counts = dict.fromkeys(colours.values(), 0)
for y in range(h):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b, c = prev[i], (prev[i - bpp] if i >= bpp else 0)
        if f == 1:
            line[i] = (line[i] + a) & 255
        elif f == 2:
            line[i] = (line[i] + b) & 255
        elif f == 3:
            line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    for i in range(0, stride, bpp):
        name = colours.get(bytes(line[i:i + 3]))
        if name:
            counts[name] += 1
    prev = line
print(" ".join(f"{k}={v}" for k, v in counts.items()))
PY
}
# looks PNG EXPR: EXPR over withered, sprouts, yellow, white
looks_are() {
  local seen
  seen="$(looks "$1")"
  python3 -c "import sys; v = dict(kv.split('=') for kv in sys.argv[1].split()); v = {k: int(n) for k, n in v.items()}
sys.exit(0 if eval(sys.argv[2], {}, v) else 1)" "$seen" "$2" || { echo "map edit: $(basename "$1"): $seen: not $2"; exit 1; }
}

# --- The paddock's gate in the grassland (edits 2 and 3). The keeper stands at
# (-25.5, -22.5); the gate's roof is the row y = -24, its doors y = -25.
# Down against the closed gate, right to the keeper, talk, raise it, then west
# and down under it into the paddock.
run gate Field1 -34 -22.5 870 '250 key down 40\n300 key right 110\n420 key z\n480 key z\n540 tap Select1\n600 key z\n640 key left 100\n745 key down 110\n' \
  --dump "295:$WORK/gate/closed.json" --dump "630:$WORK/gate/opened.json" --dump "870:$WORK/gate/after.json" \
  --screenshot "295:$SHOTS/mapedit_gate_closed.png" --screenshot "780:$SHOTS/mapedit_gate_under.png" \
  --screenshot "860:$SHOTS/mapedit_gate_through.png"
check "$WORK/gate/closed.json" 'obj("Player")["pos"][1] > -23.3' 'flags["Event"][71] == 0' ||
  { echo "map edit: the closed gate let the player through"; exit 1; }
check "$WORK/gate/opened.json" 'flags["Event"][71] == 1' 'not SysDB["eventFlag"]' ||
  { echo "map edit: the keeper did not raise the gate"; exit 1; }
check "$WORK/gate/after.json" 'obj("Player")["pos"][1] < -26.5' '-44 < obj("Player")["pos"][0] < -30' ||
  { echo "map edit: the player did not walk under the raised gate into the paddock"; exit 1; }

# --- The old gallery's gate in the crystal cave (edits 0 and 1): its keeper
# stands west of it at (-49, 15); the doors are the row y = 16, the roof y = 17.
# Up against the closed gate, back a step and west to the keeper, talk, raise
# it, then east and up under it into the gallery.
run cave Cave1 -42 14.5 890 '250 key up 40\n300 key down 12\n320 key left 100\n430 key z\n490 key z\n550 tap Select1\n610 key z\n650 key right 70\n725 key up 150\n' \
  --dump "295:$WORK/cave/closed.json" --dump "645:$WORK/cave/opened.json" --dump "890:$WORK/cave/after.json" \
  --screenshot "295:$SHOTS/mapedit_cave_closed.png" --screenshot "765:$SHOTS/mapedit_cave_under.png"
check "$WORK/cave/closed.json" 'obj("Player")["pos"][1] < 16' 'flags["Event"][70] == 0' ||
  { echo "map edit: the gallery's closed gate let the player through"; exit 1; }
check "$WORK/cave/opened.json" 'flags["Event"][70] == 1' 'not SysDB["eventFlag"]' ||
  { echo "map edit: the gallery's keeper did not raise the gate"; exit 1; }
check "$WORK/cave/after.json" 'obj("Player")["pos"][1] > 19' '-47 < obj("Player")["pos"][0] < -36' ||
  { echo "map edit: the player did not walk under the gallery's gate"; exit 1; }

# --- The farmer's field (edit 4). Stand above the farmer at (-12.5, 26.5), talk,
# answer limestone: the field turns to sprouts in scattered patches, then to
# flowers, one group of cells per step. Then out to the village and back, and
# down the road to the field again: in bloom on arrival.
run field Field1 -12.5 28 2120 '250 key down 6\n270 key z\n330 key z\n390 key z\n430 tap Select1\n490 key z\n700 key z\n760 key up 225\n990 key left 205\n1200 key up 200\n1460 key down 30\n1560 key down 150\n1715 key right 200\n1920 key down 190\n' \
  --dump "488:$WORK/field/asked.json" --dump "760:$WORK/field/bloomed.json" --dump "1440:$WORK/field/village.json" \
  --dump "2120:$WORK/field/back.json" \
  --screenshot "485:$SHOTS/mapedit_field_barren.png" --screenshot "533:$SHOTS/mapedit_field_sprouting.png" \
  --screenshot "617:$SHOTS/mapedit_field_blooming.png" --screenshot "760:$SHOTS/mapedit_field_bloomed.png" \
  --screenshot "2120:$SHOTS/mapedit_field_back.png"
check "$WORK/field/asked.json" 'flags["Event"][72] == 0' ||
  { echo "map edit: the field bloomed before the farmer's question"; exit 1; }
check "$WORK/field/bloomed.json" 'flags["Event"][72] == 1' 'not SysDB["eventFlag"]' ||
  { echo "map edit: the farmer's field did not remember it bloomed"; exit 1; }
looks_are "$SHOTS/mapedit_field_barren.png" 'withered > 5000 and sprouts == yellow == white == 0'
looks_are "$SHOTS/mapedit_field_sprouting.png" 'withered > 1000 and sprouts > 1000 and yellow == white == 0'
looks_are "$SHOTS/mapedit_field_blooming.png" 'sprouts > 1000 and yellow > 1000 and white > 1000'
looks_are "$SHOTS/mapedit_field_bloomed.png" 'withered < 500 and sprouts == 0 and yellow > 5000 and white > 5000'
check "$WORK/field/village.json" 'scenes["Village1"]["active"]' ||
  { echo "map edit: the walk out of the grassland did not reach the village"; exit 1; }
check "$WORK/field/back.json" 'scenes["Field1"]["active"]' 'flags["Event"][72] == 1' 'obj("Player")["pos"][1] < 34' ||
  { echo "map edit: the walk back to the field went astray"; exit 1; }
looks_are "$SHOTS/mapedit_field_back.png" 'withered < 500 and sprouts == 0 and yellow > 5000 and white > 5000'

echo "story map edits: ok"
