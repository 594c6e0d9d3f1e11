#!/usr/bin/env bash
# Village1's scripts played headless: a conversation with a choice (the right
# answer sets the speaker's flag, and talking again takes the other branch), a
# villager who walks off by script and vanishes through her flag, and the south
# gate's map change into Field1. Screenshots land in $SCRIPT_DEMO_SHOTS when set.
set -euo pipefail
GAME="$1"
SRC="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

mkdir -p "$WORK/content/scenes"
for d in art audio data; do ln -s "$SRC/content/$d" "$WORK/content/$d"; done
# The guide's tutorial battle at the south gate has its own run (battle_tutorial.sh):
# this one walks straight through to Field1.
cp -r "$SRC/content/maps" "$WORK/content/maps"
python3 - "$WORK/content/maps/Village1.tmj" <<'PY'
import json, sys
m = json.load(open(sys.argv[1]))
for layer in m["layers"]:
    if layer["type"] == "objectgroup":
        layer["objects"] = [o for o in layer["objects"] if o["name"] != "TutorialBattle"]
json.dump(m, open(sys.argv[1], "w"), ensure_ascii=False)
PY
cp "$SRC"/content/scenes/*.json "$WORK/content/scenes/"
echo '{"objects": [{"name": "FieldStart", "components": [{"type": "MapEnterStart", "map": "Scenes/Village1"}]}]}' \
  > "$WORK/content/scenes/ScriptDemo.json"
python3 "$SRC/tests/e2e/greeted.py" "$WORK/content"

cat > "$WORK/input.txt" <<'IN'
# right to the assistant and talk; pick H2O; read on
30 key right 72
130 key z
160 key z
200 tap Select1
240 key z
280 key z
# talk again: the flag sends the talk to its last block
320 key z
350 key z
# down the road to the villager by the pond; she walks off and is gone
380 key left 48
440 key down 132
590 key z
630 key z
# out through the south gate
720 key left 26
760 key down 80
IN

SHOTS="${SCRIPT_DEMO_SHOTS:-$WORK}"
mkdir -p "$SHOTS"
"$GAME" --headless --content "$WORK/content" --scene Scenes/ScriptDemo --seed 3 --save-dir "$WORK/save" \
  --input "$WORK/input.txt" --frames 950 \
  --screenshot "150:$SHOTS/demo_talk.png" --screenshot "195:$SHOTS/demo_choice.png" \
  --screenshot "650:$SHOTS/demo_walk_off.png" --screenshot "950:$SHOTS/demo_field1.png" \
  --dump "195:$WORK/choice.json" --dump "330:$WORK/again.json" --dump "700:$WORK/gone.json" \
  --dump "950:$WORK/field.json"

python3 - "$WORK" <<'PY'
import json, sys
work = sys.argv[1]
def load(name):
    with open(f"{work}/{name}.json") as fh:
        return json.load(fh)
def texts(dump):
    found = {}
    def walk(objs):
        for o in objs:
            if 'text' in o: found[o['name']] = o['text']
            walk(o.get('children', []))
    for objs in dump['objects'].values(): walk(objs)
    return found
def find(dump, name):
    def walk(objs):
        for o in objs:
            if o['name'] == name: return o
            r = walk(o.get('children', []))
            if r: return r
    for objs in dump['objects'].values():
        r = walk(objs)
        if r: return r

choice = load('choice')
t = texts(choice)
assert t.get('M_text') == 'ところで、水の化学式はわかる？', t.get('M_text')
assert t.get('Select1Text') == 'H2O' and t.get('Select2Text') == 'CO2', t
again = load('again')
assert again['flags']['Event'][82] == 1, 'the right answer sets the flag'
assert texts(again).get('M_text', '').startswith('南の草原には'), texts(again).get('M_text')
gone = load('gone')
assert gone['flags']['Event'][83] == -1, gone['flags']['Event'][83]
assert find(gone, 'Villager3') is None, 'the villager vanished with her flag'
assert not gone['SysDB']['eventFlag']
field = load('field')
assert 'Field1' in field['objects'] and 'Village1' not in field['objects'], list(field['objects'])
assert field['SysDB']['sceneName'] == 'Field1'
x, y, _ = find(field, 'Player')['pos']
assert abs(x + 29) < 0.01 and 56 < y < 59, (x, y)
print('script demo: conversation, choice, flag, scripted walk and map change all played')
PY
