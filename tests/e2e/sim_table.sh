#!/usr/bin/env bash
# luminata-sim: a thousand random battles end with none capped and the same seed
# prints the same table (timings aside); fixed parties by name or ID, the turn cap
# reporting instead of hanging, bad options refused, and the battle-scene mode;
# side 0 from the shipped enemy groups and zones, and the balance table on target
# and equal to docs/balance.md.
set -euo pipefail
SIM="$(dirname "$1")/luminata-sim"
[ -x "$SIM" ] || { echo "sim_table: $SIM was not built" >&2; exit 1; }
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

"$SIM" --battles 1000 --seed 5 > "$WORK/a.txt"
"$SIM" --battles 1000 --seed 5 > "$WORK/b.txt"
"$SIM" --battles 1000 --seed 6 > "$WORK/c.txt"
grep -v '^time:' "$WORK/a.txt" > "$WORK/a.table"
grep -v '^time:' "$WORK/b.txt" > "$WORK/b.table"
grep -v '^time:' "$WORK/c.txt" > "$WORK/c.table"
cmp -s "$WORK/a.table" "$WORK/b.table" || { echo "sim_table: the same seed printed two tables"; diff "$WORK/a.table" "$WORK/b.table"; exit 1; }
! cmp -s "$WORK/a.table" "$WORK/c.table" || { echo "sim_table: seeds 5 and 6 printed one table"; exit 1; }
grep -Eq '^capped +0 ' "$WORK/a.txt" || { echo "sim_table: battles were capped"; cat "$WORK/a.txt"; exit 1; }
grep -Eq '^summary: [0-9]+ turns$' "$WORK/a.txt" || { echo "sim_table: no summary"; exit 1; }
grep -Eq '^time: .* us per turn$' "$WORK/a.txt" || { echo "sim_table: no time per turn"; exit 1; }
wins=$(awk '/^side [01] wins/ {n += $4} END {print n}' "$WORK/a.txt")
[ "$wins" = 1000 ] || { echo "sim_table: $wins wins of 1000 battles"; exit 1; }

# Fixed parties, by name and by ID, are the same fighters.
"$SIM" --battles 50 --seed 2 --side0 "水:20,酸素:18" --side1 "1:20,3:18" | grep -v '^time:' > "$WORK/names"
"$SIM" --battles 50 --seed 2 --side0 "1:20,3:18" --side1 "1:20,3:18" | grep -v '^time:' > "$WORK/ids"
cmp -s "$WORK/names" "$WORK/ids" || { echo "sim_table: names and IDs gave different battles"; exit 1; }

# A cap of one turn stops even battles at once and says so.
"$SIM" --battles 20 --seed 2 --side0 "1:40,1:40,1:40,1:40" --side1 "1:40,1:40,1:40,1:40" --turn-cap 1 > "$WORK/cap"
grep -Eq '^capped +20 ' "$WORK/cap" || { echo "sim_table: the cap did not report"; cat "$WORK/cap"; exit 1; }
grep -Eq '^summary: 20 turns$' "$WORK/cap" || { echo "sim_table: capped battles did not play their turn"; exit 1; }

# Bad usage is refused with status 2.
for bad in "--battles 5" "--seed 1" "--battles -1 --seed 1" "--battles 5 --seed 1 --side0 nobody:3" \
           "--battles 5 --seed 1 --side0 1:0" "--battles 5 --seed 1 --levels 9-3" "--battles 5 --seed 1 --frobnicate 2"; do
  set +e
  # shellcheck disable=SC2086
  "$SIM" $bad > /dev/null 2>&1
  rc=$?
  set -e
  [ "$rc" = 2 ] || { echo "sim_table: '$bad' gave status $rc"; exit 1; }
done

# The real battle scene plays the same kind of battle, headless, to its end.
"$SIM" --battles 2 --seed 4 --scene --side0 "1:12,3:10" --side1 "8:11,4:9" > "$WORK/scene"
grep -q 'in the battle scene' "$WORK/scene" || { echo "sim_table: the scene mode did not run"; exit 1; }
grep -Eq '^capped +0 ' "$WORK/scene" || { echo "sim_table: a scene battle got stuck"; cat "$WORK/scene"; exit 1; }
grep -Eq '^frames: [1-9][0-9]*' "$WORK/scene" || { echo "sim_table: no frames stepped"; exit 1; }
# Side 0 from a shipped story group and from a zone's draws; unknown ones refused.
"$SIM" --battles 20 --seed 3 --group 3 --side1 "二酸化炭素:15,カリウム:14" > "$WORK/group"
grep -q '^side 0: enemy group 3$' "$WORK/group" || { echo "sim_table: --group did not say so"; cat "$WORK/group"; exit 1; }
grep -Eq '^side 1 HP left: mean [0-9.]+%$' "$WORK/group" || { echo "sim_table: no HP left line"; exit 1; }
"$SIM" --battles 20 --seed 3 --zone 5 --side1 "二酸化炭素:15" | grep -q '^side 0: groups of encounter zone 5$' ||
  { echo "sim_table: --zone did not run"; exit 1; }
for bad in "--group 14" "--group 100" "--zone 19" "--group 3 --zone 2" "--group 3 --side0 1:3"; do
  set +e
  # shellcheck disable=SC2086
  "$SIM" --battles 5 --seed 1 $bad > /dev/null 2>&1
  rc=$?
  set -e
  [ "$rc" = 2 ] || { echo "sim_table: '$bad' gave status $rc"; exit 1; }
done

# The balance table: every fight on target, and the shipped copy up to date.
python3 "$2/tools/luminata-sim/balance.py" "$SIM" --check > "$WORK/balance.md" ||
  { echo "sim_table: fights off target:"; grep MISSED "$WORK/balance.md"; exit 1; }
cmp -s "$WORK/balance.md" "$2/docs/balance.md" ||
  { echo "sim_table: docs/balance.md is stale; rerun tools/luminata-sim/balance.py"; diff "$2/docs/balance.md" "$WORK/balance.md"; exit 1; }
echo "sim table: ok"
