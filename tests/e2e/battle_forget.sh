#!/usr/bin/env bash
# Forgetting skills after a victory: 二酸化炭素 knows eleven skills, learns a
# twelfth on levelling up and must drop two of the ten it may forget. The list is
# drawn over the victory window (its lines show their faces, not the window
# behind), 決定 is refused while a skill too many is left, and after two are
# marked the monster keeps its two basic skills and the eight unmarked ones.
# The fight is the level-up run's (a field area opens group 15). Screenshots land
# in $BATTLE_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e/battle"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
mkdir -p "$WORK/save"
python3 "$HERE/party_store.py" "$WORK/save/luminata.db" "$HERE/forget_party.json"
python3 "$HERE/script_map.py" "$SRC/content" "$WORK/content" "BattleStart:Scenes/Battle:0:0:0:15:0" \
  "$HERE/levelup_fight.json"
SHOTS="${BATTLE_SHOTS:-$WORK}"
mkdir -p "$SHOTS"

python3 - "$GAME" "$WORK" "$SHOTS" "$HERE" <<'PY'
import sys
game, work, shots, here = sys.argv[1:5]
sys.path.insert(0, here)
from drive import Drive
from png import read

d = Drive(game, work, f"{work}/save", ["--seed", "5", "--content", f"{work}/content"])
d.add(30, "tap titleButton2")
d.add(60, "tap Save1")
d.add(260, "key down 30")
d.settled("Enemy1", "Ally2", "StatesEnemy1", "StatesAlly2")
for _ in range(6):
    if d.first({"won": ['shown("WinWindow")'], "turn": ['shown("Button1")']}) == "won":
        break
    turn = d.text("turn")
    d.press("tap Button1", f'text("turn") != {turn!r} or shown("WinWindow")', gap=30)
d.until('shown("WinWindow")')
for _ in range(2):  # the level-up table, the new skill
    d.press("key z", f'text("winDetail") != {d.text("winDetail")!r} or shown("SkillSelectWindow")')
d.press("key z", 'shown("SkillSelectWindow")', mark="list")
counter = lambda: f'text("SkillSelectWindow/Text") != {d.text("SkillSelectWindow/Text")!r}'
d.press("tap Skill2", counter(), mark="one")
d.press("tap Cancel", 'True', gap=40, within=40, mark="refused")
d.press("tap Skill5", counter(), mark="two")
d.press("tap Cancel", 'not shown("SkillSelectWindow")')
d.until('"Battle" not in scenes', within=400, mark="after")

d.check("list", 'shown("SkillWindow") and shown("WinWindow")', 'text("SkillSelectWindow/Text") == "残り2個"',
        'text("SkillWindow/Cancel/Label") == "決定"', 'text("SkillWindow/Skill1/Label") == "分子衝突"',
        'text("SkillWindow/Skill10/Label") == "アクアショット"')
d.check("one", 'text("SkillSelectWindow/Text") == "残り1個"')
d.check("refused", 'shown("SkillSelectWindow")', 'text("SkillSelectWindow/Text") == "残り1個"')
d.check("two", 'text("SkillSelectWindow/Text") == "残り0個"')
d.check("after", 'allies[0]["Skill"] == [0, 1, 2, 4, 10, 16, 17, 19, 22, 13]',
        'allies[0]["SkillUse"] == [0] * 10')
d.finish(d.marks["after"], shots=[(d.marks["list"], f"{shots}/battle_forget.png"),
                                  (d.marks["two"], f"{shots}/battle_forget_marked.png")])
# The first line's face, left of its name and right of its cost, is the list's.
pixel = read(f"{shots}/battle_forget.png")
for x in (40, 260):
    if pixel(x, 986) != (63, 81, 143):
        sys.exit(f"battle forget: the list's first line is hidden at ({x}, 986): {pixel(x, 986)}")
print(f"({d.runs} runs)")
PY
echo "battle forget: ok"
