"""Checks a state dump of the box, the lab or the shop: check.py DUMP CHECK...

Each CHECK is a Python expression over:
  scenes      {name: {"loaded": bool, "active": bool}}
  at(path)    the object at a path of names from any root ("ItemBuy/Count"), or the first
              object of that name anywhere; {"active", "pos", "text", "children", ...} or None
  shown(path) at(path) exists and it and its parents are active
  text(path)  its text ("" when it has none)
  owned       {list index: species ID} of the owned monsters
  ally(i)     the owned monster at list index i, or None
  held(i)     how many the player holds of item-table index i
  SysDB, myDB, allies, items, flags  the game's records in the dump
"""
import json
import sys

dump = json.load(open(sys.argv[1]))
scenes = {s["name"]: s for s in dump["scenes"]}
roots = [r for objs in dump["objects"].values() for r in objs]
flat = []


def walk(nodes, parent_active):
    for n in nodes:
        n["shownInHierarchy"] = parent_active and n.get("active", True)
        flat.append(n)
        walk(n.get("children", []), n["shownInHierarchy"])


walk(roots, True)


def at(path):
    parts = path.split("/")
    if len(parts) == 1:
        return next((n for n in flat if n["name"] == path), None)
    for start in (n for n in flat if n["name"] == parts[0]):
        node = start
        for p in parts[1:]:
            node = next((c for c in node.get("children", []) if c["name"] == p), None)
            if node is None:
                break
        if node is not None:
            return node
    return None


def shown(path):
    o = at(path)
    return bool(o and o["shownInHierarchy"])


def text(path):
    o = at(path)
    return (o or {}).get("text", "")


def count(name):
    return sum(1 for n in flat if n["name"] == name)


allies = dump.get("allies") or []
owned = {a["index"]: a["ID"] for a in allies}


def ally(i):
    return next((a for a in allies if a["index"] == i), None)


def held(index):
    return (dump.get("items") or {}).get(str(index), 0)


env = dict(scenes=scenes, at=at, shown=shown, text=text, count=count, owned=owned, ally=ally, held=held,
           SysDB=dump.get("SysDB"), myDB=dump.get("myDB"), allies=allies, items=dump.get("items"),
           flags=dump.get("flags"))
failed = False
for check in sys.argv[2:]:
    if not eval(check, env):
        failed = True
        print(f"{sys.argv[1]}: failed: {check}")
if failed:
    print("scenes:", scenes)
    print("SysDB:", env["SysDB"])
    sys.exit(1)
