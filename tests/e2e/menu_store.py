"""Adds to the small saved game of title_store.py what a menu session uses:
menu_store.py DB — trait points, a third skill (a field heal), two potions, the
attack glove and two unlocked destinations."""
import sqlite3
import sys

EXTRA = {
    "AllyStates0CharaPt": ("int", 10),
    "AllyStates0SkillCount": ("int", 3),
    "AllyStates0SkillUseCount": ("int", 3),
    "AllyStates0Skill2": ("int", 3),
    "AllyStates0SkillUse2": ("int", 1),
    "ItemPossess0": ("int", 2),
    "ItemPossess21": ("int", 1),
    "Jump0": ("int", 1),
    "Jump1": ("int", 1),
}

db = sqlite3.connect(sys.argv[1])
db.executemany("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?, ?, ?)",
               [(k, kind, v) for k, (kind, v) in EXTRA.items()])
db.commit()
