"""Reads a state dump of the field walk: `look.py DUMP NAME...` prints, per
name, the object's world position and text as JSON, and the event flag."""
import json
import sys


def objects(dump):
    found = {}

    def walk(o):
        found.setdefault(o['name'], o)
        for c in o.get('children', []):
            walk(c)

    for roots in dump['objects'].values():
        for o in roots:
            walk(o)
    return found


dump = json.load(open(sys.argv[1]))
found = objects(dump)
out = {"frame": dump['frame'], "eventFlag": dump['SysDB']['eventFlag']}
for name in sys.argv[2:]:
    o = found.get(name)
    out[name] = None if o is None else {"pos": o.get('pos'), "text": o.get('text'), "active": o.get('active')}
print(json.dumps(out, ensure_ascii=False))
