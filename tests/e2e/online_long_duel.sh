#!/usr/bin/env bash
# A duel of several turns between two even parties of four, both players leaving
# every turn to the command window's automatic choice as soon as they may: every
# turn's exchange, mirrored commands and fresh random numbers, to a result. Both
# games keep the same battle log (mirrored) from set-up to the result, and write
# mirrored history entries.
set -euo pipefail
GAME="$1"
SRC="$2"
WORK="${ONLINE_WORK:-$(mktemp -d)}"
source "$SRC/tests/e2e/online/common.sh"
trap 'stop_all; [ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
start_server
make_store "$WORK/a" "$ONLINE_HERE/even_party.json" "アキラ"
make_store "$WORK/b" "$ONLINE_HERE/even_party.json" "ミズキ"
FRAMES=${LONG_DUEL_FRAMES:-6000}
lobby() {
  echo "30 tap titleButton3"
  echo "$1 tap RandomButton"
  echo "+40 tap FreeButton"
  # 決定 every two seconds, by where it stands on the canvas (x right, y up; it is not there
  # between turns): a turn is committed with every command left at skill 0 as
  # soon as its command phase opens; taps that land between turns press nothing
  # or turn a page of the result.
  for f in $(seq 1200 120 "$FRAMES"); do echo "$f tap 106 83"; done
}
lobby 300 > "$WORK/a.txt"
lobby 420 > "$WORK/b.txt"
play a "$WORK/a" "$WORK/a.txt" "$FRAMES" $(dumps a 1200 120 "$FRAMES") ${LONG_DUEL_SHOT:+--screenshot "$LONG_DUEL_SHOT"}
play b "$WORK/b" "$WORK/b.txt" "$FRAMES" $(dumps b 1200 120 "$FRAMES")
wait "$PID_a" || { echo "game A failed"; cat "$WORK/a.log"; exit 1; }
wait "$PID_b" || { echo "game B failed"; cat "$WORK/b.log"; exit 1; }

check() { python3 "$SRC/tests/e2e/battle/check.py" "$@"; }
# The last dump of each game holds the whole battle's log; the duel is over.
python3 - "$WORK/a$FRAMES.json" "$WORK/b$FRAMES.json" <<'PY'
import json, sys
for path in sys.argv[1:]:
    d = json.load(open(path))
    log = d["battleLog"]["lines"]
    turns = [l for l in log if l.startswith("turn ")]
    ends = [l for l in log if l.startswith("end ")]
    assert log and log[0].endswith(" online"), f"{path}: no duel in the log"
    assert len(turns) >= 3, f"{path}: the duel lasted {len(turns)} turns, want several"
    assert ends, f"{path}: the duel has no result in {len(turns)} turns"
PY
python3 "$ONLINE_HERE/same_log.py" "$WORK/a$FRAMES.json" "$WORK/b$FRAMES.json"
ha="$(history "$WORK/a")"; hb="$(history "$WORK/b")"
if echo "$ha" | grep -qE '_ミズキ_勝利$'; then
  echo "$hb" | grep -qE '_アキラ_敗北$' || { echo "histories do not mirror: A $ha / B $hb"; exit 1; }
else
  echo "$ha" | grep -qE '_ミズキ_敗北$' || { echo "A's history: $ha"; exit 1; }
  echo "$hb" | grep -qE '_アキラ_勝利$' || { echo "histories do not mirror: A $ha / B $hb"; exit 1; }
fi
echo "online long duel: ok"
