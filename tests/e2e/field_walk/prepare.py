"""Builds a scratch content folder for the field walk: the shipped content, a
scene that starts the field on Village1, and a copy of Village1 with a
wandering villager, a villager to talk to and a trigger area near the start."""
import json
import os
import shutil
import sys

src, dst = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
os.makedirs(os.path.join(dst, 'scenes'), exist_ok=True)
os.makedirs(os.path.join(dst, 'maps'), exist_ok=True)
for d in ('art', 'audio', 'data'):
    link = os.path.join(dst, d)
    if not os.path.exists(link):
        os.symlink(os.path.join(src, d), link)
for f in os.listdir(os.path.join(src, 'scenes')):
    shutil.copy(os.path.join(src, 'scenes', f), os.path.join(dst, 'scenes', f))
for f in os.listdir(os.path.join(src, 'maps')):
    p = os.path.join(src, 'maps', f)
    if os.path.isfile(p):
        shutil.copy(p, os.path.join(dst, 'maps', f))

with open(os.path.join(dst, 'scenes', 'FieldWalk.json'), 'w') as fh:
    json.dump({"objects": [{"name": "FieldStart",
                            "components": [{"type": "MapEnterStart", "map": "Scenes/Village1"}]}]}, fh)

map_path = os.path.join(dst, 'maps', 'Village1.tmj')
with open(map_path) as fh:
    village = json.load(fh)
tw, th = village['tilewidth'], village['tileheight']
props = {p['name']: p['value'] for p in village.get('properties', [])}
ox, oy = props.get('originX', 0), props.get('originY', 0)


def editor_point(x, y):
    """World point to the editor's pixels."""
    return (x - ox) * tw, (oy - y) * th


def prop(name, value):
    kind = 'bool' if isinstance(value, bool) else 'int' if isinstance(value, int) else \
        'float' if isinstance(value, float) else 'string'
    return {"name": name, "type": kind, "value": value}


chars = next(l for l in village['layers'] if l['type'] == 'objectgroup' and l['name'] == 'Characters')
next_id = village.get('nextobjectid', 1000)
wanderer = next(o for o in chars['objects'] if o['name'] == 'Villager1')
# The villager's own talk and settings give way to the wanderer's.
wanderer['properties'] = [p for p in wanderer.get('properties', [])
                          if p['name'] != 'components' and ('.' not in p['name'] or
                                                            p['name'].startswith('SpriteRenderer.'))] + [
    prop('components', 'Rigidbody2D, CharaMove, CharaMoveTalk'),
    prop('Rigidbody2D.bodyType', 'Kinematic'), prop('Rigidbody2D.gravityScale', 0.0),
    prop('Animator.controller', 'art/field/villager_b.anim.json'),
    prop('CharaMove.EventTrigger', 'PressKey'),
    prop('CircleCollider2D.isTrigger', True), prop('CircleCollider2D.radius', 1.2),
    prop('CharaMoveTalk.lines', json.dumps(["村人:いい風だねえ。"], ensure_ascii=False))]

# A villager two tiles above the start, standing still.
talker = dict(wanderer)
talker['id'] = next_id
next_id += 1
talker['name'] = 'Talker'
x, y = editor_point(-11.0, 5.5 - 0.5)
talker['x'], talker['y'] = x, y
talker['properties'] = [p for p in talker['properties'] if not p['name'].startswith(('CharaMoveTalk', 'Animator'))] + [
    prop('CharaMove.random', False),
    prop('Animator.controller', 'art/field/villager_a.anim.json'),
    prop('CharaMoveTalk.lines', json.dumps(["村人:こんにちは！;今日もいい天気だね。",
                                            "村人:北の森には見たことのない;物質がいるらしいよ。"], ensure_ascii=False))]
chars['objects'].append(talker)

# An area two tiles right of the start that speaks whenever the player is in it.
events = next(l for l in village['layers'] if l['type'] == 'objectgroup' and l['name'] == 'Events')
ax, ay = editor_point(-8.5, 5.0)
events['objects'].append({
    "id": next_id, "name": "WelcomeArea", "type": "", "x": ax, "y": ay, "width": tw, "height": 3 * th,
    "rotation": 0, "visible": True,
    "properties": [prop('trigger', True), prop('components', 'CharaMove, CharaMoveTalk'),
                   prop('CharaMove.notCharacter', True), prop('CharaMove.EventTrigger', 'OnTrigger'),
                   prop('CharaMoveTalk.lines', json.dumps(["Info:ここから先は村の東通り。"], ensure_ascii=False))]})
village['nextobjectid'] = next_id + 1
with open(map_path, 'w') as fh:
    json.dump(village, fh, ensure_ascii=False, indent=1)
