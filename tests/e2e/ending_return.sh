#!/usr/bin/env bash
# The ending from the script command End to Village1: a saved game on Field1
# walks into an area whose script is End; the credits run page by page over the
# ending music, the story flags 0-26 are rewritten, and the field comes back in
# Village1 at the start square with the party and money as they were, where the
# navigator welcomes the player home and the village music comes back.
# Screenshots land in $ENDING_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$2"
BATTLE="$SRC/tests/e2e/battle"
WORK="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
mkdir -p "$WORK/save"
python3 "$BATTLE/store.py" "$WORK/save/luminata.db" Field1 -7.0 44.0 100000
python3 "$BATTLE/script_map.py" "$SRC/content" "$WORK/content" "End"

cat > "$WORK/input.txt" <<'IN'
30 tap titleButton2
60 tap Save1
260 key down 30
8150 key z
8250 key z
8350 key z
8450 key z
IN

SHOTS="${ENDING_SHOTS:-$WORK}"
mkdir -p "$SHOTS"
"$GAME" --headless --seed 3 --content "$WORK/content" --save-dir "$WORK/save" --input "$WORK/input.txt" \
  --frames 8560 \
  --screenshot "800:$SHOTS/ending_page0.png" --screenshot "1700:$SHOTS/ending_bgm.png" \
  --screenshot "7400:$SHOTS/ending_tools.png" --screenshot "8090:$SHOTS/ending_village.png" \
  --dump "250:$WORK/before.json" --dump "800:$WORK/page0.json" --dump "1700:$WORK/bgm.json" \
  --dump "7400:$WORK/tools.json" --dump "8090:$WORK/after.json" \
  --dump "8550:$WORK/home.json" --screenshot "8550:$SHOTS/ending_home.png"

python3 - "$WORK" <<'PY'
import json
import sys

work = sys.argv[1]


def load(name):
    d = json.load(open(f"{work}/{name}.json"))
    d["scenes"] = {s["name"]: s for s in d["scenes"]}
    flat = []

    def walk(nodes):
        for n in nodes:
            flat.append(n)
            walk(n.get("children", []))

    for roots in d["objects"].values():
        walk(roots)
    d["find"] = lambda name: next((n for n in flat if n["name"] == name), None)
    return d


def text(d, name):
    return (d["find"](name) or {}).get("text", "")


failed = []


def expect(ok, what):
    if not ok:
        failed.append(what)


before, page0, bgm, tools, after, home = (load(n) for n in ("before", "page0", "bgm", "tools", "after", "home"))
expect(before["scenes"].get("Field1", {}).get("active"), "the run starts on Field1")
for d, name in ((page0, "page 0"), (bgm, "BGM page"), (tools, "tools page")):
    expect(list(d["scenes"]) == ["Ending"], f"{name}: the ending is loaded alone, not {list(d['scenes'])}")
expect(text(page0, "Title") == "ルミナータ", "page 0 heading")
expect(text(page0, "Text2") == "スタッフクレジット", "page 0 line 2")
expect(text(bgm, "Title") == "BGM", f"BGM heading, got {text(bgm, 'Title')!r}")
expect(all(text(bgm, f"Text{i}") for i in range(1, 8)) and not text(bgm, "Text8"), "BGM has seven lines")
expect(text(tools, "Title") == "制作ツール", f"last page heading, got {text(tools, 'Title')!r}")
expect(page0["flags"]["Event"][:27] == before["flags"]["Event"][:27], "flags untouched during the credits")

expect("Ending" not in after["scenes"], "the ending scene is unloaded")
expect(after["scenes"].get("Village1", {}).get("active"), "Village1 is the active scene")
expect(after["scenes"].get("MainCamera", {}).get("loaded"), "the camera scene is loaded")
player = after["find"]("Player")
expect(player and abs(player["pos"][0] + 10.5) < 1e-3 and abs(player["pos"][1] - 3.5) < 1e-3,
       f"player at the start square, got {player and player['pos']}")
want = [-1] * 27
want[4], want[7], want[10], want[26] = 1, 2, 1, 1
ev = after["flags"]["Event"]
expect(ev[:27] == want, f"flags 0-26 rewritten, got {ev[:27]}")
expect(ev[27:] == before["flags"]["Event"][27:], "flags from 27 on stay")
expect(after["myDB"]["money"] == before["myDB"]["money"], "money stays")
# The welcome's first line lets the music play again (the ending held it back).
expect(after["SysDB"]["bgmOff"] is False, "the welcome home releases the field music")
expect(after["SysDB"]["eventFlag"], "the welcome home runs on arrival")
expect(text(after, "M_text").startswith("おかえり"), f"welcome home shown, got {text(after, 'M_text')!r}")
expect(home["flags"]["Event"][10] == 4, f"the welcome is marked as given, got {home['flags']['Event'][10]}")
expect(not home["SysDB"]["eventFlag"], "the field is free after the welcome")
expect(home["find"]("Arrival") is not None, "the village's welcome survives the ending")
# The villagers keep flags of their own: the ending's -1s must not take them away.
for who in ("Villager1", "Villager2", "Villager3", "Villager4"):
    expect(home["find"](who) is not None, f"{who} is still in the village after the ending")
if failed:
    print("ending: failed:", *failed, sep="\n  ")
    sys.exit(1)
print("ending: ok")
PY
