#!/usr/bin/env bash
# Peak memory (max RSS) and wall time of two headless runs: the title's first drawn
# frame, and a new game played into Village1 (drawn at its last frame).
# Usage: bench/peak_memory.sh [path/to/luminata]
set -euo pipefail
GAME="${1:-build/release/bin/luminata}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

cat > "$WORK/input.txt" <<'IN'
30 tap titleButton1
400 tap name12
+10 tap name47
+10 tap name38
+10 tap name49
+10 tap name52
+10 tap name51
+30 tap nameYes
IN

measure() {
  local what="$1"; shift
  rm -rf "$WORK/save"
  /usr/bin/time -f "$what: %M KB max RSS, %e s" "$GAME" --headless --seed 3 --save-dir "$WORK/save" "$@" \
    2>&1 >/dev/null | tail -1
}
measure "title, first frame" --frames 1 --screenshot "1:$WORK/title.png"
measure "Village1 after a new game" --input "$WORK/input.txt" --frames 4300 --screenshot "4300:$WORK/field.png"
