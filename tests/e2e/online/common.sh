# Shared by the online e2e runs: a room server of our own on a free loopback
# port, save stores for two players, and a bounded wait for both games.
ONLINE_HERE="$SRC/tests/e2e/online"
SERVER_BIN="$(dirname "$GAME")/luminata-server"
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
start_server() {
  PORT="$(free_port)"
  "$SERVER_BIN" --host 127.0.0.1 --port "$PORT" > "$WORK/server.log" 2>&1 &
  SERVER_PID=$!
  for _ in $(seq 1 50); do
    if python3 -c "import socket,sys; socket.create_connection(('127.0.0.1', $PORT), 0.2)" 2>/dev/null; then
      export LUMINATA_ROOM_SERVER="127.0.0.1:$PORT"; return 0; fi
    sleep 0.1
  done
  echo "the room server did not start"; cat "$WORK/server.log"; return 1
}
stop_all() {
  for p in ${PIDS:-} ${SERVER_PID:-}; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
# store DIR PARTY.json NAME
make_store() {
  mkdir -p "$1"
  python3 "$SRC/tests/e2e/battle/party_store.py" "$1/luminata.db" "$2"
  python3 - "$1/luminata.db" "$3" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE prefs SET value = ? WHERE key = 'PlayerName'", (sys.argv[2],))
db.commit()
PY
}
history() {
  python3 - "$1/luminata.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for i in range(10):
    row = db.execute("SELECT value FROM prefs WHERE key = ?", (f"History{i}",)).fetchone()
    if row: print(row[0])
PY
}
# The first dump of a series that passes the checks: first_dump PREFIX FROM STEP TO CHECK...
first_dump() {
  local prefix="$1" from="$2" step="$3" to="$4"; shift 4
  for f in $(seq "$from" "$step" "$to"); do
    [ -f "$prefix$f.json" ] || continue
    if python3 "$SRC/tests/e2e/battle/check.py" "$prefix$f.json" "$@" > /dev/null; then echo "$f"; return 0; fi
  done
  return 1
}
# Runs a game in the background, headless in real time (so FRAMES bound its time),
# with PID_NAME its own process id: play NAME SAVE INPUT FRAMES [more options]
play() {
  local name="$1" save="$2" input="$3" frames="$4"; shift 4
  "$GAME" --headless --real-time --seed "${SEED:-3}" --save-dir "$save" --input "$input" \
    --frames "$frames" "$@" > "$WORK/$name.log" 2>&1 &
  PIDS="${PIDS:-} $!"
  eval "PID_$name=$!"
}
# Dump options for a series of frames: dumps NAME FROM STEP TO (files $WORK/NAME<frame>.json)
dumps() {
  for f in $(seq "$2" "$3" "$4"); do printf -- '--dump %s:%s/%s%s.json ' "$f" "$WORK" "$1" "$f"; done
}
# What a failed run went through, one line per dump: diagnose PREFIX FROM STEP TO
diagnose() {
  for f in $(seq "$2" "$3" "$4"); do
    [ -f "$1$f.json" ] || continue
    python3 "$SRC/tests/e2e/battle/check.py" "$1$f.json" "print($f, list(scenes), [n for n in ('ConnectWindow',
      'MessageWindow', 'ConnectingWin', 'TimerWin', 'WinWindow', 'MessageWin') if shown(n)], repr(text('ConnectWindow/Text')),
      repr(text('MessageWin/Text'))) or True" 2>&1 | tail -1
  done
}
