#!/usr/bin/env bash
# The headless runner plays scripted input, writes a dump and a PNG, repeats itself
# exactly for the same seed and input, and refuses bad options and bad scripts.
set -euo pipefail
GAME="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

cat > "$WORK/input.txt" <<'IN'
# a tap in the middle, then Z held for two frames
5 tap 414 737.5
+3 key z 2
IN

run() {
  "$GAME" --headless --seed 7 --save-dir "$WORK/save" --input "$WORK/input.txt" --frames 30 \
    --dump "10:$WORK/$1.json" --screenshot "20:$WORK/$1.png"
}
run a
run b

grep -q '"frame": 10' "$WORK/a.json"
for key in '"scenes"' '"SysDB"' '"myDB"' '"allies"' '"items"' '"flags"' '"objects"' '"Title"'; do
  grep -q "$key" "$WORK/a.json" || { echo "dump lacks $key"; exit 1; }
done
cmp "$WORK/a.json" "$WORK/b.json" || { echo "same seed and input gave different dumps"; exit 1; }
cmp "$WORK/a.png" "$WORK/b.png" || { echo "same seed and input gave different screenshots"; exit 1; }
[ "$(head -c 8 "$WORK/a.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "not a PNG"; exit 1; }

expect_status() {
  local want="$1"; shift
  set +e; "$GAME" "$@" >"$WORK/out.txt" 2>&1; local got=$?; set -e
  if [ "$got" -ne "$want" ]; then echo "status $got (wanted $want) for: $*"; cat "$WORK/out.txt"; exit 1; fi
}
printf '1 key z\nfive tap 1 2\n' > "$WORK/bad.txt"
expect_status 2 --headless --save-dir "$WORK/save" --input "$WORK/bad.txt"
grep -q 'bad.txt:2' "$WORK/out.txt" || { echo "bad line not named"; cat "$WORK/out.txt"; exit 1; }
expect_status 2 --headless --frames zero
expect_status 1 --headless --save-dir "$WORK/save" --scene Scenes/NoSuchScene
printf '3 tap NoSuchButton\n' > "$WORK/missing.txt"
expect_status 3 --headless --save-dir "$WORK/save" --input "$WORK/missing.txt"
expect_status 0 --help
echo "runner smoke: ok"
