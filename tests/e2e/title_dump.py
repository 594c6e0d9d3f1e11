"""Checks a state dump of the title and the field: title_dump.py DUMP CHECK...

Each CHECK is a Python expression over:
  scenes  {name: {"loaded": bool, "active": bool}}
  obj(name)  the first object of that name in any scene: {"active", "pos", "text", ...} or None
  shown(name)  obj(name) exists and it and its parents are active
  SysDB, myDB, allies, items, flags  the game's records in the dump
A failing check prints itself and the values it saw.
"""
import json
import sys

dump = json.load(open(sys.argv[1]))
scenes = {s["name"]: s for s in dump["scenes"]}
found = {}


def walk(nodes, parent_active):
    for n in nodes:
        active = parent_active and n.get("active", True)
        found.setdefault(n["name"], dict(n, shownInHierarchy=active))
        walk(n.get("children", []), active)


for scene_objects in dump["objects"].values():
    walk(scene_objects, True)


def obj(name):
    return found.get(name)


def shown(name):
    o = obj(name)
    return bool(o and o["shownInHierarchy"])


env = dict(scenes=scenes, obj=obj, shown=shown, SysDB=dump.get("SysDB"), myDB=dump.get("myDB"),
           allies=dump.get("allies"), items=dump.get("items"), flags=dump.get("flags"))
failed = False
for check in sys.argv[2:]:
    if not eval(check, env):
        failed = True
        print(f"{sys.argv[1]}: failed: {check}")
if failed:
    print("scenes:", scenes)
    print("myDB:", env["myDB"])
    sys.exit(1)
