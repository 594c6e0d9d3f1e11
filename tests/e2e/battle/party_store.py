"""Writes a saved game from a JSON description: party_store.py DB SPEC.json

SPEC: {"scene": "Field1", "x": -7.0, "y": 44.0, "encount": 12, "money": 500,
       "party": [{"id": 8, "name": "二酸化炭素", "level": 2, "hp": 100, "sp": 50, "stats": [a, d, m, md, s],
                  "exp": 0, "next": 3, "skills": [0, 1], "grow": [...7], "character": [1, 1, 1]}, ...],
       "partySlots": [0, 1, -1, -1] (default: one slot per party entry), "box": N free box entries,
       "boxFull": N occupied box entries, "items": {"26": 3}, "events": {"30": 1}}
"""
import json
import sqlite3
import sys

db_path, spec = sys.argv[1], json.load(open(sys.argv[2]))
party = spec["party"]
box_full, box_free = spec.get("boxFull", 0), spec.get("box", 0)
entries = [party[k] if k < len(party) else None for k in range(4)]
entries += [dict(party[0], name="箱の" + party[0]["name"]) for _ in range(box_full)] + [None] * box_free
s = {
    "PlayerName": ("string", "ミズキ"), "SceneName": ("string", spec.get("scene", "Field1")),
    "PlayerPositionX": ("float", spec.get("x", -7.0)), "PlayerPositionY": ("float", spec.get("y", 44.0)),
    "PlayerPositionZ": ("float", 0.0), "HasuFlag": ("int", 0), "encount": ("int", spec.get("encount", 12)),
    "encItem": ("int", 0), "Money": ("int", spec.get("money", 500)), "AllyStatesCount": ("int", len(entries)),
}
slots = spec.get("partySlots", [k if k < len(party) else -1 for k in range(4)])
for k in range(4):
    s[f"AllyParty{k}"] = ("int", slots[k])
for i, m in enumerate(entries):
    p = f"AllyStates{i}"
    if m is None:
        s[p + "ID"] = ("int", -1)
        s[p + "Name"] = ("string", "Nothing")
        for key in ("SkillCount", "SkillUseCount", "CharaCount"):
            s[p + key] = ("int", 0)
        s[p + "GrowCount"] = ("int", 7)
        continue
    a, d, ma, md, spd = m["stats"]
    skills = m.get("skills", [0, 1])
    for key, v in [("ID", m["id"]), ("Level", m["level"]), ("HP", m["hp"]), ("NowHP", m.get("now", m["hp"])),
                   ("SP", m["sp"]), ("NowSP", m["sp"]), ("Attack", a), ("Defence", d), ("Magic", ma),
                   ("MagicDef", md), ("Speed", spd), ("Exp", m.get("exp", 0)), ("NextExp", m.get("next", 300)),
                   ("CharaPt", 0), ("Equip", -1), ("SkillCount", len(skills)), ("SkillUseCount", len(skills)),
                   ("CharaCount", 3), ("GrowCount", 7)]:
        s[p + key] = ("int", v)
    s[p + "Name"] = ("string", m["name"])
    for j, sk in enumerate(skills):
        s[f"{p}Skill{j}"] = ("int", sk)
        s[f"{p}SkillUse{j}"] = ("int", 0)
    # trait levels: a caught monster starts each at 1; 0 (the default here) leaves them off
    for j, c in enumerate((list(m.get("character", [])) + [0, 0, 0])[:3]):
        s[f"{p}Character{j}"] = ("int", c)
    for j, g in enumerate(m.get("grow", [3] * 7)):
        s[f"{p}Grow{j}"] = ("int", g)
for k, v in spec.get("items", {}).items():
    s[f"ItemPossess{k}"] = ("int", v)
# The village's welcome (Event[10] = 3) was given long before any of these saves.
for k, v in {"10": 3, **spec.get("events", {})}.items():
    s[f"EventFlag{k}"] = ("int", v)
db = sqlite3.connect(db_path)
db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
           "kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), value)")
db.executemany("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?, ?, ?)",
               [(k, kind, v) for k, (kind, v) in s.items()])
db.commit()
