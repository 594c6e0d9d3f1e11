#!/usr/bin/env bash
# A duel that ends when one game dies: A is killed in the command phase; B
# notices the empty room, wins by disconnection when the turn is committed, and
# writes "接続切" to its history.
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
  for f in $(seq 3000 90 4200); do echo "$f tap 700 1400"; done
}
lobby 300 > "$WORK/a.txt"
lobby 420 > "$WORK/b.txt"
play a "$WORK/a" "$WORK/a.txt" 4500 --dump "1400:$WORK/a_alive.json"
play b "$WORK/b" "$WORK/b.txt" 4500 $(dumps b 1500 60 4500)
# Frame 1400 of A is about 23 s in; its dump shows it reached the command phase.
for _ in $(seq 1 400); do [ -f "$WORK/a_alive.json" ] && break; sleep 0.1; done
kill -9 "$PID_a"
wait "$PID_a" 2>/dev/null || true
wait "$PID_b" || { echo "game B failed"; cat "$WORK/b.log"; exit 1; }
check() { python3 "$SRC/tests/e2e/battle/check.py" "$@"; }
check "$WORK/a_alive.json" 'shown("TimerWin")'
wb=$(first_dump "$WORK/b" 1500 60 4500 'shown("WinWindow")') || { echo "B never won"; cat "$WORK/b.log"; exit 1; }
check "$WORK/b$wb.json" 'text("WinWindow/winDetail") == "相手の通信が切断されました\n対戦を終了します"'
check "$WORK/b4500.json" 'list(scenes) == ["NetWork"]' 'shown("MainWindow")'
hb="$(history "$WORK/b")"
echo "$hb" | grep -qE '_アキラ_接続切$' || { echo "B's history: $hb"; exit 1; }
echo "online disconnect: ok (B won at $wb)"
