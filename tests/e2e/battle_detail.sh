#!/usr/bin/env bash
# The description band of the skill list: holding on 陽イオン化, whose description
# is longer than the band is wide, shows it broken into two lines that stay
# inside the window (no text right of its frame). ("down X Y" counts Y from the
# bottom of the 828 x 1475 screen.) Screenshots land in $BATTLE_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e/battle"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
mkdir -p "$WORK/save"
python3 "$HERE/party_store.py" "$WORK/save/luminata.db" /dev/stdin <<'SPEC'
{"party": [{"id": 146, "name": "イットリウム系超伝導体", "level": 12, "hp": 134, "sp": 60,
            "stats": [78, 70, 62, 70, 60], "skills": [100, 0, 1]}]}
SPEC
cat > "$WORK/input.txt" <<'IN'
30 tap titleButton2
60 tap Save1
260 key down 60
514 tap StatesAlly1
530 down 218 477
IN
SHOTS="${BATTLE_SHOTS:-$WORK}"
mkdir -p "$SHOTS"
"$GAME" --headless --seed 1 --save-dir "$WORK/save" --input "$WORK/input.txt" --frames 560 \
  --dump "550:$WORK/held.json" --screenshot "550:$SHOTS/battle_detail.png"

DETAIL="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["SkillDataList"][100]["Detail"])' \
  "$SRC/content/data/SkillDatas.json")"
python3 "$HERE/check.py" "$WORK/held.json" 'text("SkillWindow/Skill1/Label") == "陽イオン化"' \
  "text(\"textDetail\").replace(\"\\n\", \"\") == \"$DETAIL\"" 'text("textDetail").count("\n") == 1'
python3 - "$SHOTS" "$HERE" <<'PY'
import sys
shots, here = sys.argv[1:3]
sys.path.insert(0, here)
from png import read
pixel = read(f"{shots}/battle_detail.png")
# In the band's rows, right of the window's inner line (screen x 796 on): the text's
# near-white, unlike the frame's blue.
out = [(x, y) for y in range(860, 920) for x in range(796, 828)
       if pixel(x, y)[0] > 185 and pixel(x, y)[1] - pixel(x, y)[0] < 12]
if out:
    sys.exit(f"battle detail: the description runs out of the window at {out[:3]}")
PY
echo "battle detail: ok"
