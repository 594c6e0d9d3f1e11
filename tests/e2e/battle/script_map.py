"""Builds a scratch content folder whose Field1 has an area just below the
battle runs' start that starts a scripted battle:

  script_map.py SRC DST SCRIPT [DATA.json]

DATA changes the copy's databases so a battle plays the same whatever the
random numbers before it were: {"BattleDB.json": {"EnemyGroup": {"15": [...]}},
"EnemyDatas.json": {"EnemyDataList": {"18": {"Rate": [100, 0]}}}, ...}. A key
that is a number names a list entry (one past the end appends); a record
entry takes the given fields, anything else is replaced."""
import json
import os
import shutil
import sys

src, dst, script = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3]
patch = json.load(open(sys.argv[4], encoding="utf-8")) if len(sys.argv) > 4 else {}
os.makedirs(os.path.join(dst, 'maps'), exist_ok=True)
for d in ('art', 'audio', 'scenes'):
    os.symlink(os.path.join(src, d), os.path.join(dst, d))
if patch:
    shutil.copytree(os.path.join(src, 'data'), os.path.join(dst, 'data'))
else:
    os.symlink(os.path.join(src, 'data'), os.path.join(dst, 'data'))
for f in os.listdir(os.path.join(src, 'maps')):
    p = os.path.join(src, 'maps', f)
    if os.path.isfile(p):
        shutil.copy(p, os.path.join(dst, 'maps', f))


def merge(target, change):
    for key, value in change.items():
        if isinstance(target, list):
            i = int(key)
            if i == len(target):
                target.append(value)
            elif isinstance(target[i], dict) and isinstance(value, dict):
                merge(target[i], value)
            else:
                target[i] = value
        elif isinstance(value, dict) and isinstance(target.get(key), (dict, list)):
            merge(target[key], value)
        else:
            target[key] = value


for name, change in patch.items():
    path = os.path.join(dst, 'data', name)
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    merge(data, change)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False)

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
