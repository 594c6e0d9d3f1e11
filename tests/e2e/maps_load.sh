#!/usr/bin/env bash
# Every shipped map loads headless as a scene of its own, with no content error
# reported. Args: the game binary and the source folder.
set -uo pipefail
GAME="$1"
SRC="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

status=0
count=0
for map in "$SRC"/content/maps/*.tmj; do
  name="$(basename "$map" .tmj)"
  count=$((count + 1))
  "$GAME" --headless --content "$SRC/content" --save-dir "$WORK/save" --scene "Scenes/$name" --frames 5 --dump "5:$WORK/$name.json" \
    >"$WORK/out.txt" 2>&1
  rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "maps_load: $name: exit status $rc"; cat "$WORK/out.txt"; status=1; continue
  fi
  if grep -q "content:" "$WORK/out.txt"; then
    echo "maps_load: $name reports content errors:"; grep "content:" "$WORK/out.txt"; status=1; continue
  fi
  grep -q '"Grid"' "$WORK/$name.json" || { echo "maps_load: $name has no Grid"; status=1; }
done
[ "$count" -gt 0 ] || { echo "maps_load: no maps in $SRC/content/maps"; exit 1; }
[ "$status" -eq 0 ] && echo "maps_load: $count maps ok"
exit "$status"
