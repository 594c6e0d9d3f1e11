#!/usr/bin/env bash
# A duel that ends by surrender: A presses escape in the command phase and waits
# in the exchange until B commits (here by B's countdown running out); B then
# reads that A gave up, and the history entries mirror.
set -euo pipefail
GAME="$1"
SRC="$2"
WORK="${ONLINE_WORK:-$(mktemp -d)}"
source "$SRC/tests/e2e/online/common.sh"
trap 'stop_all; [ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
start_server
make_store "$WORK/a" "$ONLINE_HERE/strong_party.json" "アキラ"
make_store "$WORK/b" "$ONLINE_HERE/strong_party.json" "ミズキ"
lobby() {
  echo "30 tap titleButton3"
  echo "$1 tap RandomButton"
  echo "+40 tap FreeButton"
  [ "$2" = give-up ] && echo "1500 tap Button4"
  for f in $(seq 3000 90 4000); do echo "$f tap 700 1400"; done
}
lobby 300 give-up > "$WORK/a.txt"
lobby 420 stay > "$WORK/b.txt"
play a "$WORK/a" "$WORK/a.txt" 4200 $(dumps a 1200 60 4200) --dump "1490:$WORK/a_before.json"
play b "$WORK/b" "$WORK/b.txt" 4200 $(dumps b 1200 60 4200) \
  --screenshot "1460:${ONLINE_SHOTS:-$WORK}/online_duel_command.png"
wait "$PID_a" || { echo "game A failed"; cat "$WORK/a.log"; exit 1; }
wait "$PID_b" || { echo "game B failed"; cat "$WORK/b.log"; exit 1; }
check() { python3 "$SRC/tests/e2e/battle/check.py" "$@"; }
check "$WORK/a_before.json" 'shown("TimerWin")'
wb=$(first_dump "$WORK/b" 1200 60 4200 'shown("WinWindow")') || { echo "B never won"; cat "$WORK/b.log"; exit 1; }
check "$WORK/b$wb.json" 'text("WinWindow/winDetail") == "相手の降参により\nアキラに勝利した！"'
check "$WORK/a4200.json" 'list(scenes) == ["NetWork"]' 'shown("MainWindow")'
check "$WORK/b4200.json" 'list(scenes) == ["NetWork"]' 'shown("MainWindow")'
ha="$(history "$WORK/a")"; hb="$(history "$WORK/b")"
echo "$ha" | grep -qE '_ミズキ_敗北$' || { echo "A's history: $ha"; exit 1; }
echo "$hb" | grep -qE '_アキラ_勝利$' || { echo "B's history: $hb"; exit 1; }
echo "online surrender: ok (B won at $wb)"
