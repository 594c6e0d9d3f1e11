#!/usr/bin/env bash
# A peer that sends a party no game would send (unknown species, 50 skills):
# the game joins its room by name through the room keyboard, refuses the
# message, and ends the duel as a lost connection instead of crashing; the
# lobby then reports the failure. Also looks at the keyboard and the history.
set -euo pipefail
GAME="$1"
SRC="$2"
WORK="${ONLINE_WORK:-$(mktemp -d)}"
source "$SRC/tests/e2e/online/common.sh"
trap 'stop_all; [ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
start_server
make_store "$WORK/a" "$ONLINE_HERE/strong_party.json" "アキラ"
python3 - "$WORK/a/luminata.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
rows = [("History0", "2026/12/ 1 10:05_ミズキ_勝利"), ("History1", "a broken entry"),
        ("History2", "2026/11/30 09:00_(接続切れ)_--")]
db.executemany("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?, 'string', ?)", rows)
db.commit()
PY
"$(dirname "$GAME")/online_hostile_peer" --server "$LUMINATA_ROOM_SERVER" --room "[friend]__EVIL1" --seconds 90 \
  > "$WORK/peer.log" 2>&1 &
PIDS="${PIDS:-} $!"
{
  echo "30 tap titleButton3"
  echo "250 tap HistoryButton"
  echo "+60 tap 414 700"
  echo "+40 tap SearchButton"
  for k in KeyE KeyV KeyI KeyL Key1; do echo "+12 tap $k"; done
  echo "+30 tap OKButton"
  for f in $(seq 1200 90 2400); do echo "$f tap 700 1400"; done
} > "$WORK/a.txt"
play a "$WORK/a" "$WORK/a.txt" 2700 $(dumps a 600 60 2700) \
  --screenshot "240:${ONLINE_SHOTS:-$WORK}/online_lobby.png" --dump "300:$WORK/history.json" --screenshot "300:${ONLINE_SHOTS:-$WORK}/online_history.png" \
  --screenshot "440:${ONLINE_SHOTS:-$WORK}/online_keyboard.png" --dump "440:$WORK/keyboard.json"
wait "$PID_a" || { echo "game A failed"; cat "$WORK/a.log"; exit 1; }
check() { python3 "$SRC/tests/e2e/battle/check.py" "$@"; }
check "$WORK/history.json" 'shown("HistoryWindow")' \
  'text("DateText") == "2026/12/ 1 10:05\n2026/11/30 09:00\n"' 'text("NameText") == "ミズキ\n(接続切れ)\n"' \
  'text("ResultText") == "勝利\n--\n"'
check "$WORK/keyboard.json" 'shown("KeyboardWindow")' 'text("KeyboardWindow/Text") == "部屋名: EVIL1"' \
  'text("OKButton/Text") == "探す"'
grep -q "refused" "$WORK/a.log" || { echo "the bad message was not refused"; cat "$WORK/a.log"; exit 1; }
w=$(first_dump "$WORK/a" 600 60 2700 'shown("WinWindow")') || { echo "the duel did not end"; cat "$WORK/a.log" "$WORK/peer.log"; diagnose "$WORK/a" 600 120 2700; exit 1; }
check "$WORK/a$w.json" 'text("WinWindow/winDetail") == "相手の通信が切断されました\n対戦を終了します"'
check "$WORK/a2700.json" 'list(scenes) == ["NetWork"]' 'not SysDB["netFlag"]'
ha="$(history "$WORK/a")"
echo "$ha" | head -1 | grep -qE '_\(接続切れ\)_接続切$' || { echo "history: $ha"; exit 1; }
echo "online hostile: ok (ended at $w)"
