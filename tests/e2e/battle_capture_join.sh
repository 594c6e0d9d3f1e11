#!/usr/bin/env bash
# Capture with a free party slot: after 高級捕集セット catches 水素, the first
# button reads "送らない" beside its tick (the label clear of the icon), and
# choosing it puts 水素 in the fourth party slot. The fight is the capture run's;
# a set that misses plays the run again on the next seed. Screenshots land in
# $BATTLE_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e/battle"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
mkdir -p "$WORK/save"
python3 "$HERE/party_store.py" "$WORK/save/luminata.db" "$HERE/capture_party_three.json"
python3 "$HERE/script_map.py" "$SRC/content" "$WORK/content" "BattleStart:Scenes/Battle:0:0:0:15:0" \
  "$HERE/capture_fight.json"
SHOTS="${BATTLE_SHOTS:-$WORK}"
mkdir -p "$SHOTS"

python3 - "$GAME" "$WORK" "$SHOTS" "$HERE" <<'PY'
import sys
game, work, shots, here = sys.argv[1:5]
sys.path.insert(0, here)
from drive import Drive
from png import read

for seed in range(1, 9):
    d = Drive(game, work, f"{work}/save", ["--seed", str(seed), "--content", f"{work}/content"])
    d.add(30, "tap titleButton2")
    d.add(60, "tap Save1")
    d.add(260, "key down 30")
    d.settled("Enemy2", "Ally3", "StatesEnemy2", "StatesAlly3")
    d.press("tap Button3", 'shown("SkillWindow")')
    d.press("tap Skill1", 'not shown("SkillWindow")')
    d.press("tap StatesEnemy2", 'text("SelectText") != "▶対象を選択◀"')
    d.press("tap Button1", f'at("Black1")["pos"] != {d.at("Black1")["pos"]}')
    outcome = d.first({"caught": ['shown("MessageWin") and "捕集した" in text("MessageWin/Text")'],
                       "missed": ['items.get("28") == 2']}, within=1200)
    if outcome == "caught":
        break
    print(f"seed {seed}: the set missed; again on the next seed")
else:
    sys.exit("battle capture join: eight throws missed")
d.press("key z", f'text("MessageWin/Text") != {d.text("MessageWin/Text")!r}')
d.press("key z", 'not shown("MessageWin")', mark="send")
d.press("tap Button1", '"Battle" not in scenes', within=600, mark="after")
d.check("send", 'shown("Button1") and text("Button1/Name") == "送らない"', 'myDB["party"] == [0, 1, 2, -1]')
d.check("after", 'myDB["party"] == [0, 1, 2, 3]', 'allies[3]["Name"] == "水素" and allies[3]["ID"] == 2',
        'SysDB["BattleResult"] == 2')
d.finish(d.frame, shots=[(d.marks["send"], f"{shots}/battle_send_free.png")])
# The tick spans screen x 20-65 of the first button: no pixel of the white label on it.
pixel = read(f"{shots}/battle_send_free.png")
on_icon = [(x, y) for x in range(20, 66) for y in range(1350, 1410) if sum(pixel(x, y)) > 740]
if on_icon:
    sys.exit(f"battle capture join: the label 送らない runs over the tick at {on_icon[:3]}")
print(f"({d.runs} runs)")
PY
echo "battle capture join: ok"
