"""Checks a state dump of a battle: check.py DUMP CHECK...

Each CHECK is a Python expression over:
  scenes      {name: {"loaded": bool, "active": bool}}
  at(path)    the object at a path of names from any root ("Canvas/SkillWindow/Skill1/Label"), or
              the first object of that name anywhere; {"active", "pos", "text", "children", ...} or None
  shown(path) at(path) exists and it and its parents are active
  text(path)  its text ("" when it has none)
  count(name) how many objects of that name there are
  SysDB, myDB, allies, items  the game's records in the dump (items: {id: held})
  flags, monsterFile  the story flags and the monster file's set positions

drive.py imports failures() to wait for a state the same way.
"""
import json
import sys


def environment(dump):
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

    return dict(scenes=scenes, at=at, shown=shown, text=text, count=count, SysDB=dump.get("SysDB"),
                myDB=dump.get("myDB"), allies=dump.get("allies"), items=dump.get("items", {}),
                flags=dump.get("flags", {}), monsterFile=dump.get("monsterFile", {}))


def failures(dump, checks):
    """The checks that do not hold (a check that raises does not hold either)."""
    env = environment(dump)
    failed = []
    for check in checks:
        try:
            ok = eval(check, env)
        except (KeyError, IndexError, TypeError) as e:
            ok = False
            check = f"{check} ({type(e).__name__}: {e})"
        if not ok:
            failed.append(check)
    return failed


def main():
    dump = json.load(open(sys.argv[1]))
    failed = failures(dump, sys.argv[2:])
    for check in failed:
        print(f"{sys.argv[1]}: failed: {check}")
    if failed:
        env = environment(dump)
        print("scenes:", env["scenes"])
        print("SysDB:", env["SysDB"])
        sys.exit(1)


if __name__ == "__main__":
    main()
