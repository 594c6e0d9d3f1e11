#!/usr/bin/env bash
# Capture on Field1 with a full party: 高級捕集セット on the second enemy catches
# 水素, the party must send someone to the box ("送らない" is not offered), 酸素
# goes to the first free box entry after the Yes/No window and 水素 takes its
# place; the item is spent and the battle ends without a victory. A second run
# with all 400 entries taken refuses the capture item before use and keeps it.
# The fight is fixed: a field area opens group 15, a lone 水素 too sturdy for the
# party's other blows and as easy to catch as a set allows. Even so a set misses
# about one throw in ten (and is spent), so a miss plays the run again on the
# next seed. Each input waits for what it answers. Screenshots land in
# $BATTLE_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$2"
HERE="$SRC/tests/e2e/battle"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
mkdir -p "$WORK/save" "$WORK/full"
python3 "$HERE/party_store.py" "$WORK/save/luminata.db" "$HERE/capture_party.json"
python3 "$HERE/party_store.py" "$WORK/full/luminata.db" "$HERE/capture_party_boxfull.json"
python3 "$HERE/script_map.py" "$SRC/content" "$WORK/content" "BattleStart:Scenes/Battle:0:0:0:15:0" \
  "$HERE/capture_fight.json"
SHOTS="${BATTLE_SHOTS:-$WORK}"
mkdir -p "$SHOTS"

python3 - "$GAME" "$WORK" "$SHOTS" "$HERE" <<'PY'
import sys
game, work, shots, here = sys.argv[1:5]
sys.path.insert(0, here)
from drive import Drive


def to_capture(save, seed):
    d = Drive(game, work, save, ["--seed", str(seed), "--content", f"{work}/content"])
    d.add(30, "tap titleButton2")
    d.add(60, "tap Save1")
    d.add(260, "key down 30")
    d.settled("Enemy2", "Ally4", "StatesEnemy2", "StatesAlly4", mark="before")
    # the item list, the capture set
    d.press("tap Button3", 'shown("SkillWindow")')
    d.press("tap Skill1", 'not shown("SkillWindow") or shown("MessageWin")', mark="chosen")
    return d


# The capture set on the second enemy, decide.
for seed in range(1, 9):
    d = to_capture(f"{work}/save", seed)
    d.press("tap StatesEnemy2", 'text("SelectText") != "▶対象を選択◀"')
    # the letterbox bars move off as the turn starts
    d.press("tap Button1", f'at("Black1")["pos"] != {d.at("Black1")["pos"]}')
    outcome = d.first({"caught": ['shown("MessageWin") and "捕集した" in text("MessageWin/Text")'],
                       "missed": ['items.get("28") == 2']}, within=1200)
    if outcome == "caught":
        break
    print(f"seed {seed}: the set missed; again on the next seed")
else:
    sys.exit("battle capture: eight throws missed")
d.marks["caught"] = d.frame
# the two messages, then 酸素 goes to the box
d.press("key z", f'text("MessageWin/Text") != {d.text("MessageWin/Text")!r}')
d.press("key z", 'not shown("MessageWin")', mark="send")
d.press("tap StatesAlly2", 'shown("GetWin")', mark="check")
d.press("tap YesButton", 'not shown("GetWin")')
d.until('"Battle" not in scenes', 'scenes["Field1"]["active"]', within=600, mark="after")

d.check("before", 'scenes["Battle"]["active"]', 'items.get("28") == 3', 'allies[1]["Name"] == "酸素"',
        'len(allies) == 5', 'text("EnemyName2") == "水素"')
d.check("caught", 'shown("MessageWin")', 'text("MessageWin/Text") == "水素\\nを捕集した！"')
d.check("send", 'text("SelectText") == "▶対象を選択◀"', 'not shown("Button1")', 'not shown("Button2")',
        'not shown("Button4")', 'not shown("SkillWindow")', 'not shown("GetWin")')
d.check("check", 'shown("GetWin")', 'text("GetWin/GetText") == "酸素\\nをモンスターボックスに送ります"')
d.check("after", '"Battle" not in scenes', 'scenes["Field1"]["active"]', 'SysDB["BattleResult"] == 2',
        'items.get("28") == 2', 'myDB["money"] == 500', 'myDB["party"] == [0, 1, 2, 3]',
        'allies[1]["Name"] == "水素" and allies[1]["ID"] == 2 and allies[1]["HP"] == allies[1]["NowHP"]',
        'allies[1]["Skill"] == [0, 1] and allies[1]["Equip"] == -1',
        'allies[5]["index"] == 5 and allies[5]["Name"] == "酸素" and allies[5]["Level"] == 10', 'len(allies) == 6')
d.finish(d.marks["after"], shots=[(d.marks["caught"], f"{shots}/battle_caught.png"),
                                  (d.marks["send"], f"{shots}/battle_send.png"),
                                  (d.marks["check"], f"{shots}/battle_send_check.png")])

# The box is full as well: the capture set is refused and kept, the list stays open.
full = to_capture(f"{work}/full", 1)
full.check("chosen", 'shown("MessageWin")',
           'text("MessageWin/Text") == "モンスターボックスがいっぱいなので\\n高級捕集セットは使えません。"',
           'items.get("28") == 3', 'shown("SkillWindow")')
full.finish(full.frame, shots=[(full.frame, f"{shots}/battle_box_full.png")])
print(f"({d.runs + full.runs} runs)")
PY
echo "battle capture: ok"
