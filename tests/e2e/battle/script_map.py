"""Builds a scratch content folder whose Field1 has an area just below the
battle runs' start that starts a scripted battle: script_map.py SRC DST SCRIPT"""
import json
import os
import shutil
import sys

src, dst, script = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3]
os.makedirs(os.path.join(dst, 'maps'), exist_ok=True)
for d in ('art', 'audio', 'data', 'scenes'):
    os.symlink(os.path.join(src, d), os.path.join(dst, d))
for f in os.listdir(os.path.join(src, 'maps')):
    p = os.path.join(src, 'maps', f)
    if os.path.isfile(p):
        shutil.copy(p, os.path.join(dst, 'maps', f))
path = os.path.join(dst, 'maps', 'Field1.tmj')
field = json.load(open(path))
props = {p['name']: p['value'] for p in field.get('properties', [])}
px = field['tilewidth']  # editor pixels per world unit
events = next(l for l in field['layers'] if l['type'] == 'objectgroup' and l['name'] == 'Events')
oid = field.get('nextobjectid', 1000)
events['objects'].append({
    "id": oid, "name": "BattleArea", "type": "", "rotation": 0, "visible": True,
    "x": (-9.0 - props['originX']) * px, "y": (props['originY'] - 42.5) * px, "width": 4 * px, "height": 2 * px,
    "properties": [{"name": "trigger", "type": "bool", "value": True},
                   {"name": "components", "type": "string", "value": "CharaMove,MessageNPC"},
                   {"name": "CharaMove.notCharacter", "type": "bool", "value": True},
                   {"name": "CharaMove.EventTrigger", "type": "string", "value": "OnTrigger"},
                   {"name": "MessageNPC.script", "type": "string", "value": script}]})
field['nextobjectid'] = oid + 1
json.dump(field, open(path, 'w'), ensure_ascii=False)
