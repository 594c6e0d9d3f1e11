"""Writes a small saved game into a save store, or reads what a store holds.

  title_store.py write DB    a save of one monster in Village1, plus one online history entry
  title_store.py count DB    prints the number of keys in the store
  title_store.py lock DB F   holds the store's write lock, writes F once it does, until killed
"""
import sqlite3
import sys
import time

SAVE = {
    "PlayerName": ("string", "ミズキ"),
    "SceneName": ("string", "Village1"),
    "PlayerPositionX": ("float", -5.5),
    "PlayerPositionY": ("float", 2.5),
    "PlayerPositionZ": ("float", 0.0),
    "HasuFlag": ("int", 0),
    "EventFlag10": ("int", 3),  # the village's welcome has been given
    "encount": ("int", 100),
    "encItem": ("int", 37),
    "Money": ("int", 1234),
    "AllyParty0": ("int", 0),
    "AllyParty1": ("int", -1),
    "AllyParty2": ("int", -1),
    "AllyParty3": ("int", -1),
    "AllyStatesCount": ("int", 1),
    "AllyStates0ID": ("int", 1),
    "AllyStates0SkillCount": ("int", 2),
    "AllyStates0SkillUseCount": ("int", 2),
    "AllyStates0CharaCount": ("int", 3),
    "AllyStates0GrowCount": ("int", 7),
    "AllyStates0Level": ("int", 12),
    "AllyStates0HP": ("int", 134),
    "AllyStates0NowHP": ("int", 90),
    "AllyStates0SP": ("int", 112),
    "AllyStates0NowSP": ("int", 112),
    "AllyStates0Attack": ("int", 78),
    "AllyStates0Defence": ("int", 90),
    "AllyStates0Magic": ("int", 102),
    "AllyStates0MagicDef": ("int", 90),
    "AllyStates0Speed": ("int", 90),
    "AllyStates0Exp": ("int", 20),
    "AllyStates0NextExp": ("int", 300),
    "AllyStates0CharaPt": ("int", 2),
    "AllyStates0Equip": ("int", -1),
    "AllyStates0Skill0": ("int", 0),
    "AllyStates0Skill1": ("int", 1),
    "AllyStates0SkillUse0": ("int", 1),
    "AllyStates0SkillUse1": ("int", 1),
    "AllyStates0Character0": ("int", 1),
    "AllyStates0Character1": ("int", 1),
    "AllyStates0Character2": ("int", 1),
    "History0": ("string", "2024/05/01_ライバル_勝ち"),
}
for i, g in enumerate([7, 6, 4, 5, 6, 5, 5]):
    SAVE[f"AllyStates0Grow{i}"] = ("int", g)


def open_store(path):
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
               "kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), value)")
    return db


def main():
    action, path = sys.argv[1], sys.argv[2]
    db = open_store(path)
    if action == "write":
        db.executemany("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?, ?, ?)",
                       [(k, kind, v) for k, (kind, v) in SAVE.items()])
        db.commit()
    elif action == "lock":
        db.isolation_level = None
        db.execute("BEGIN IMMEDIATE")
        with open(sys.argv[3], "w") as ready:
            ready.write("locked\n")
        while True:
            time.sleep(1)
    elif action == "count":
        print(db.execute("SELECT COUNT(*) FROM prefs").fetchone()[0])
    else:
        sys.exit("unknown action " + action)


main()
