"""Marks a scratch content folder's village as already greeted: greeted.py CONTENT.

Runs that start in Village1 straight from a scene are about something else than
the navigator's welcome, which would otherwise hold the field on arrival. The
welcome's flag is Event[10] (3 = given); a linked data folder or flag file is
replaced by a copy first, so the shipped content is never written."""
import json
import os
import shutil
import sys

data = os.path.join(sys.argv[1], "data")
if os.path.islink(data):
    target = os.path.realpath(data)
    os.unlink(data)
    shutil.copytree(target, data)
path = os.path.join(data, "FlagDatas.json")
if os.path.islink(path):
    target = os.path.realpath(path)
    os.unlink(path)
    shutil.copy(target, path)
flags = json.load(open(path))
flags["Event"][10] = 3
json.dump(flags, open(path, "w"), ensure_ascii=False)
