#!/usr/bin/env bash
# The status window of an analysed enemy: after 分析キット the enemy's level, HP
# and SP show, its state 分析完了 is listed, and the turns left ("残り9ターン") are
# written on the same line as that state, in the column beside the names.
# Screenshots land in $BATTLE_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e/battle"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
mkdir -p "$WORK/save"
python3 "$HERE/party_store.py" "$WORK/save/luminata.db" /dev/stdin <<'SPEC'
{"party": [{"id": 1, "name": "水", "level": 12, "hp": 134, "sp": 60, "stats": [78, 70, 62, 70, 60], "skills": [0, 1]}],
 "items": {"54": 1}}
SPEC
SHOTS="${BATTLE_SHOTS:-$WORK}"
mkdir -p "$SHOTS"

python3 - "$GAME" "$WORK" "$SHOTS" "$HERE" <<'PY'
import sys
game, work, shots, here = sys.argv[1:5]
sys.path.insert(0, here)
from drive import Drive
from png import read

d = Drive(game, work, f"{work}/save", ["--seed", "5"])
d.add(30, "tap titleButton2")
d.add(60, "tap Save1")
d.add(260, "key down 60")
d.settled("Ally1", "StatesAlly1")
d.press("tap Button3", 'text("SkillWindow/Skill1/Label") == "分析キット"')
d.press("tap Skill1", 'not shown("SkillWindow")')
d.press("tap StatesEnemy2", 'text("SelectText") == ""')
d.press("tap Button1", f'at("Black1")["pos"] != {d.at("Black1")["pos"]}')
d.until('text("turn") == "2ターン"', within=1500)
d.press("tap StatesEnemy2", 'shown("BattleStatesWin")', mark="status")
d.check("status", 'text("BattleStatesWin/Chara").startswith("Level:  1\\nHP:  ")',
        'text("BattleStatesWin/Chara").endswith("\\n\\n▼状態異常▼\\n分析完了\\n")',
        'text("BattleStatesWin/Turn") == "残り9ターン\\n"')
d.finish(d.frame, shots=[(d.marks["status"], f"{shots}/battle_status_analysed.png")])

pixel = read(f"{shots}/battle_status_analysed.png")


def rows(x0, x1):
    """The screen rows under the picture where a column of the window has text."""
    return {y for y in range(380, 560) if any(sum(pixel(x, y)) > 500 for x in range(x0, x1))}


names, turns = rows(30, 300), rows(340, 780)
if not turns or not turns <= names:
    sys.exit(f"battle status: the turns (rows {min(turns, default=None)}-{max(turns, default=None)}) are not on "
             f"the state's line (names in rows {sorted(names)})")
print(f"({d.runs} runs)")
PY
echo "battle status: ok"
