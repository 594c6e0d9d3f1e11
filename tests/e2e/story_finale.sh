#!/usr/bin/env bash
# The end of the story played headless in one session: at the door of Tower1 the
# player talks to ペンタ博士 and holds off 過酸化水素 and 水酸化ナトリウム (group 15,
# kind 13), climbs the tower's real corridor to the top, fights ルミノール (group
# 10, kind 12), and its script's End rolls the credits; the field comes back in
# Village1 at the start square with the flags the ending writes, the welcome home
# plays, and the player walks to the shopkeeper and talks. Between the fights
# ペンタ博士 heals the party, and the check after it reads full HP and SP.
# Battles are driven by what the screen shows: every turn the command window's
# automatic choice, so the party fights with its real skills.
# DEBUG SHORTCUTS (a test cannot grind):
#  - the run starts from a DEBUG save at the tower's door, not from a new game;
#  - a DEBUG party of the levels a player has at the top of the tower (species and
#    levels as in tools/luminata-sim/balance.plan, a couple of levels up, figures
#    grown by their species' growth, skills learned by level, traits at level 1 as
#    caught, full HP);
#  - the road's earlier guardians count as beaten (story flags set in the save);
#  - no random encounters on the climb (the save's encounter count is huge).
# Seeds are fixed, so the run is the same every time. Screenshots of the tower,
# both fights, the credits and the village after land in $STORY_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$2"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
SHOTS="${STORY_SHOTS:-$WORK/shots}"
mkdir -p "$SHOTS"

python3 - "$GAME" "$SRC" "$WORK" "$SHOTS" <<'PY'
import json, os, subprocess, sys
game, src, work, shots = sys.argv[1:5]
sys.path.insert(0, f"{src}/tests/e2e/battle")
sys.path.insert(0, f"{src}/tests/e2e/story")
from drive import Drive
from climb import holds

species = json.load(open(f"{src}/content/data/MonsterStates.json"))["MonsterDataList"]
LEARN = [3, 6, 10, 17, 24, 32, 40, 50]


def grown(sid, level):
    """DEBUG party member: its species' growth at that level, skills by level."""
    m = species[sid]
    g = [m[k] for k in ("HPGrow", "SPGrow", "AttackGrow", "DefenceGrow", "MagicGrow", "MagicDefGrow", "SpeedGrow")]
    base = [50, 40, 30, 30, 30, 30, 30]
    hp, sp, *stats = [level * a + b for a, b in zip(g, base)]
    skills = [0, 1] + [s for s, at in zip(m["Skill"], LEARN) if level >= at]
    return {"id": sid, "name": m["Name"], "level": level, "hp": hp, "sp": sp, "stats": stats, "exp": 0,
            "next": 9000, "skills": skills[:10], "grow": g, "character": [1, 1, 1]}


os.makedirs(f"{work}/save", exist_ok=True)
spec = {"scene": "Tower1", "x": 0.0, "y": -4.0, "encount": 100000, "money": 5000,
        "party": [grown(8, 51), grown(79, 50), grown(81, 50), grown(64, 50)],
        # 10: the village's welcome given; 30: the tutorial fought; 52, 53: the
        # guardians of the volcano and the ruins beaten.
        "events": {"10": 3, "30": -1, "52": -1, "53": -1}}
json.dump(spec, open(f"{work}/spec.json", "w"), ensure_ascii=False)
subprocess.run([sys.executable, f"{src}/tests/e2e/battle/party_store.py", f"{work}/save/luminata.db",
                f"{work}/spec.json"], check=True)

d = Drive(game, work, f"{work}/save", ["--seed", "5", "--skip-idle-frames"])
d.add(30, "tap titleButton2")
d.add(60, "tap Save1")
d.until('scenes["Tower1"]["active"]', 'shown("Player")', 'not SysDB["eventFlag"]', within=400, mark="door")

STEP = 0.083  # units a frame with one key held


def walk(key, units):
    d.add(d.frame + 1, f"key {key} {round(units / STEP)}")
    d.frame += round(units / STEP) + 1


def go(x, y, first="x"):
    """Walks to (x, y), one axis after the other, looking where the player stands
    after each try (a trigger on the way may stop the walk for a while)."""
    for _ in range(4):
        d.until('not SysDB["eventFlag"]', 'shown("Player")', within=900, every=2)
        px, py = d.at("Player")["pos"][:2]
        if abs(px - x) < 0.4 and abs(py - y) < 0.4:
            return
        for axis in (first, "y" if first == "x" else "x"):
            if axis == "x" and abs(x - px) > 0.2:
                walk("right" if x > px else "left", abs(x - px))
            if axis == "y" and abs(y - py) > 0.2:
                walk("up" if y > py else "down", abs(y - py))
    sys.exit(f"story finale: the player never got to ({x}, {y}), stands at {d.at('Player')['pos']}")


def near(x, y, r=0.7):
    return f'abs(at("Player")["pos"][0] - ({x})) < {r} and abs(at("Player")["pos"][1] - ({y})) < {r}'


def fight(name):
    """Turn after turn with the automatic choice until the victory window."""
    d.until('"Battle" in scenes and shown("Button2")', within=1500, mark=f"{name}_start")
    for _ in range(40):
        state = d.first({"won": ['shown("WinWindow")'], "lost": ['shown("LoseWindow") or text("MessageWin/Text") == "全滅した。"'],
                         "command": ['shown("Button2")', 'not shown("CommandWin")']}, within=4000, every=4)
        if state == "lost":
            sys.exit(f"story finale: the party lost to {name}")
        if state == "won":
            break
        turn = d.text("turn")
        d.press("tap Button2", 'shown("CommandWin")', gap=20, within=600)
        d.marks.setdefault(f"{name}_window", d.frame)
        # one tap: the window closes as it takes, and the turn plays out
        d.press("tap commandButton1", f'text("turn") != {turn!r} or shown("WinWindow") or shown("LoseWindow") or '
                'text("MessageWin/Text") == "全滅した。"',
                gap=4000, within=4000, every=4)
        d.marks[f"{name}_turn"] = d.frame
    else:
        sys.exit(f"story finale: {name} still stands after 40 turns")
    d.marks[f"{name}_won"] = d.frame
    for _ in range(12):
        if d.first({"gone": ['"Battle" not in scenes'], "page": ['shown("WinWindow")']}, within=2000) == "gone":
            break
        d.press("key z", f'text("winDetail") != {d.text("winDetail")!r} or "Battle" not in scenes', within=2000)
    d.until('"Battle" not in scenes', within=1500)


# ペンタ博士 at the door: up past nothing, right under him, face him and talk.
go(9.0, 1.5, first="y")
d.marks["penta"] = d.frame
d.add(d.frame + 1, "key up 6")
d.frame += 8
d.press("key z", '"Battle" in scenes', gap=40, within=1500)
d.until('"Battle" in scenes and shown("Button2")', 'text("EnemyName4") != ""', within=900, mark="help_command")
d.check("help_command", 'SysDB["Battle"] == 13', 'SysDB["Enemy"] == 15',
        'text("EnemyName1") == "過酸化水素"', 'text("EnemyName4") == "水酸化ナトリウム"')
fight("help")
# Field messages go on by taps: a Z that closes a conversation would start the
# next talk with the same person on that frame.
ADVANCE = "tap 414 1200"
d.press(ADVANCE, 'not SysDB["eventFlag"]', 'flags["Event"][64] == 1', gap=40, within=1500, mark="help_done")
# The doctor tends the party before the climb; the field's effect prefabs outlived the battle.
d.check("help_done", 'all(a["NowHP"] == a["HP"] and a["NowSP"] == a["SP"] for a in allies[:4])',
        'count("HealSparkle") >= 1', 'count("ItemNotice") >= 1')

# The climb: left to the corridor's foot, then the plan's corridor row by row.
go(0.0, 1.2)
walk("up", 4.5)
start = d.frame
for up, side, n in holds(open(f"{src}/tools/luminata-maps/maps/Tower1.txt", encoding="utf-8").read()):
    d.add(d.frame + 2, f"key up {up}")
    if n:
        d.add(d.frame + 2, f"key {side} {n}")
    d.frame += 2 + max(up, n)
d.marks["climb_mid"] = (start + d.frame) // 2
d.until('at("Player")["pos"][1] > 112.5', 'not SysDB["eventFlag"]', within=600, mark="top")
# Across the top room to stand below ルミノール, face it and talk.
go(-1.0, 119.4, first="y")
d.marks["luminol"] = d.frame
d.add(d.frame + 1, "key up 6")
d.frame += 8
d.press("key z", '"Battle" in scenes', gap=40, within=2000)
d.until('"Battle" in scenes and shown("Button2")', 'text("EnemyName3") != ""', within=900, mark="last_command")
d.check("last_command", 'SysDB["Battle"] == 12', 'SysDB["Enemy"] == 10', 'text("EnemyName2") == "ルミノール"')
fight("last")

# The script's last lines, then End: the credits over the ending music.
d.press(ADVANCE, '"Ending" in scenes', gap=40, within=3000, mark="ending")
d.until('"Ending" in scenes', 'text("Title") == "BGM"', within=4000, every=20, mark="credits")
d.until('"Village1" in scenes', 'scenes["Village1"]["active"]', within=12000, every=20, mark="home")
d.check("home", near(-10.5, 3.5, 0.01), 'flags["Event"][4] == 1', 'flags["Event"][7] == 2',
        'flags["Event"][26] == 1', 'all(flags["Event"][k] == -1 for k in range(27) if k not in (4, 7, 10, 26))',
        'flags["Event"][54] == 1', 'flags["Event"][64] == 1', 'SysDB["eventFlag"]')
# The welcome home, then a few steps along the road to the shopkeeper.
d.press(ADVANCE, 'not SysDB["eventFlag"]', 'flags["Event"][10] == 4', gap=30, within=1500, mark="welcomed")
go(2.5, 3.5)
d.marks["road"] = d.frame
walk("up", 3.0)
d.frame += 10
d.press("key z", 'SysDB["eventFlag"]', 'text("M_text") != ""', gap=40, within=600, mark="talk")
d.until('text("M_nameText") == "店員" or text("M_text").startswith("店員")', within=200, mark="shopkeeper")
d.finish(d.frame + 2, shots=[(d.marks["penta"], f"{shots}/finale_tower_door.png"),
                             (d.marks["help_window"], f"{shots}/finale_help_fight.png"),
                             (d.marks["climb_mid"], f"{shots}/finale_climb.png"),
                             (d.marks["luminol"], f"{shots}/finale_top.png"),
                             (d.marks["last_window"], f"{shots}/finale_last_fight.png"),
                             # the heading and the lines fade in, 20 frames each
                             (d.marks["credits"] + 200, f"{shots}/finale_credits.png"),
                             (d.marks["home"] + 10, f"{shots}/finale_home.png"),
                             (d.marks["shopkeeper"], f"{shots}/finale_shopkeeper.png")])
print(f"story finale: ok ({d.runs} runs, {d.frame} frames)")
PY
echo "story finale: ok"
