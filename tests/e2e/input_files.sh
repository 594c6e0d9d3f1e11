#!/usr/bin/env bash
# Input scripts that are not scripts: a folder, an endless device, a line of
# binary junk. Each is refused with exit status 2 and a short, printable message.
set -euo pipefail
GAME="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

refused() {
  local what="$1" file="$2" expect="$3"
  set +e
  timeout 60 "$GAME" --headless --save-dir "$WORK/save" --input "$file" >"$WORK/out.txt" 2>&1
  local got=$?
  set -e
  if [ "$got" -ne 2 ]; then echo "input_files: $what: status $got (wanted 2)"; head -c 500 "$WORK/out.txt"; exit 1; fi
  grep -q -- "$expect" "$WORK/out.txt" || { echo "input_files: $what: no \"$expect\""; head -c 500 "$WORK/out.txt"; exit 1; }
  # One short line, no raw control bytes.
  [ "$(wc -c < "$WORK/out.txt")" -lt 300 ] || { echo "input_files: $what: message too long"; exit 1; }
  if LC_ALL=C grep -q '[[:cntrl:]]' <(tr -d '\n' < "$WORK/out.txt"); then
    echo "input_files: $what: control bytes in the message"; exit 1
  fi
}

mkdir "$WORK/folder"
refused "a folder" "$WORK/folder" "is a folder"
refused "an endless device" /dev/zero "larger than 32 MiB"
{ printf '1 key z\n5 tap '; head -c 2000000 /dev/urandom | tr -d '\n'; printf '\n'; } > "$WORK/junk.txt"
refused "a line of junk" "$WORK/junk.txt" "junk.txt:2: line longer than 4096 bytes"
printf '1 key z\n5 jump \033[2J\001\n' > "$WORK/escape.txt"
refused "terminal escapes" "$WORK/escape.txt" 'escape.txt:2: unknown command: "5 jump \\x1B\[2J\\x01"'
echo "input files: ok"
