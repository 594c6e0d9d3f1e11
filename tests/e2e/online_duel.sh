#!/usr/bin/env bash
# Two games against our own room server play a whole duel: random matching, the
# start-up exchanges, a turn committed by the countdown (skill 0 for everyone),
# and a result. Both show the same outcome, keep the same battle log (mirrored)
# and write mirrored history entries.
set -euo pipefail
GAME="$1"
SRC="$2"
WORK="${ONLINE_WORK:-$(mktemp -d)}"
source "$SRC/tests/e2e/online/common.sh"
trap 'stop_all; [ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
start_server
make_store "$WORK/a" "$ONLINE_HERE/strong_party.json" "アキラ"
make_store "$WORK/b" "$ONLINE_HERE/weak_party.json" "ミズキ"
# A opens a random room first; B's random join finds it.
lobby() {
  echo "30 tap titleButton3"
  echo "$1 tap RandomButton"
  echo "+40 tap FreeButton"
  # The result windows wait for a press: tap an empty corner now and then.
  for f in $(seq 2700 90 4500); do echo "$f tap 700 1400"; done
}
lobby 300 > "$WORK/a.txt"
lobby 420 > "$WORK/b.txt"
play a "$WORK/a" "$WORK/a.txt" 4800 $(dumps a 600 60 4800) \
  --screenshot "360:${ONLINE_SHOTS:-$WORK}/online_lobby_random.png" --screenshot "1500:${ONLINE_SHOTS:-$WORK}/online_duel_timer.png"
play b "$WORK/b" "$WORK/b.txt" 4800 $(dumps b 600 60 4800) \
  --screenshot "520:${ONLINE_SHOTS:-$WORK}/online_waiting.png"
wait "$PID_a" || { echo "game A failed"; cat "$WORK/a.log"; exit 1; }
wait "$PID_b" || { echo "game B failed"; cat "$WORK/b.log"; exit 1; }

check() { python3 "$SRC/tests/e2e/battle/check.py" "$@"; }
fa=$(first_dump "$WORK/a" 600 60 4800 'shown("TimerWin")') || { echo "A never showed the countdown"; exit 1; }
fb=$(first_dump "$WORK/b" 600 60 4800 'shown("TimerWin")') || { echo "B never showed the countdown"; exit 1; }
check "$WORK/a$fa.json" 'text("NetAllyName") == "アキラ"' 'text("NetEnemyName") == "ミズキ"' 'text("TimerWin/Text").startswith("残り")'
check "$WORK/b$fb.json" 'text("NetAllyName") == "ミズキ"' 'text("NetEnemyName") == "アキラ"'
wa=$(first_dump "$WORK/a" 600 60 4800 'shown("WinWindow")') || { echo "A never won"; cat "$WORK/a.log"; exit 1; }
check "$WORK/a$wa.json" 'text("WinWindow/winDetail") == "ミズキに勝利した！"'
lb=$(first_dump "$WORK/b" 600 60 4800 'text("MessageWin/Text") == "全滅した。"') || {
  echo "B never lost"; cat "$WORK/b.log"; exit 1; }
# The same turn on both machines: each side's HP is the other's, mirrored.
python3 - "$WORK/a$wa.json" "$WORK/b$lb.json" <<'PY'
import json, sys
a, b = (json.load(open(p))["battle"] for p in sys.argv[1:3])
mirror = lambda v: v[4:] + v[:4]
assert a["HP"] == mirror(b["HP"]) and a["SP"] == mirror(b["SP"]), (a, b)
assert a["turn"] == b["turn"], (a["turn"], b["turn"])
assert b["HP"][4] == 0 and a["HP"][4] > 0, (a, b)
PY
# And the same battle, line for line: every draw, action and change, mirrored.
python3 "$ONLINE_HERE/same_log.py" "$WORK/a4800.json" "$WORK/b4800.json"
check "$WORK/a4800.json" 'list(scenes) == ["NetWork"]' 'not SysDB["netFlag"]' 'shown("MainWindow")'
check "$WORK/b4800.json" 'list(scenes) == ["NetWork"]' 'not SysDB["netFlag"]' 'shown("MainWindow")'
ha="$(history "$WORK/a")"; hb="$(history "$WORK/b")"
echo "$ha" | grep -qE '^[0-9]{4}/[ 0-9]{2}/[ 0-9]{2} [0-9]{2}:[0-9]{2}_ミズキ_勝利$' || { echo "A's history: $ha"; exit 1; }
echo "$hb" | grep -qE '^[0-9]{4}/[ 0-9]{2}/[ 0-9]{2} [0-9]{2}:[0-9]{2}_アキラ_敗北$' || { echo "B's history: $hb"; exit 1; }
echo "online duel: ok (countdown at $fa/$fb, A won by $wa, B lost by $lb)"
