#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs one of them.
#   scripts/fuzz.sh [target] [seconds]     (default: script_fuzz for 600 s)
# New inputs that reach new code are added to tests/fuzz/corpus/<name>/.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
TARGET="${1:-script_fuzz}"
SECONDS_TO_RUN="${2:-600}"
bash "$ROOT/scripts/install-deps.sh" --fuzz
# clang 14 cannot emit debug info for some coroutines, so the fuzz build has none.
BUILD="$ROOT/build/fuzz"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER=clang++-14 -DLUMINATA_FUZZ=ON -DLUMINATA_TESTS=OFF -DLUMINATA_BENCH=OFF
cmake --build "$BUILD" -j"$(nproc)" --target "$TARGET"
CORPUS="$ROOT/tests/fuzz/corpus/${TARGET%_fuzz}"
mkdir -p "$CORPUS"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Crashing, slow and timed-out inputs are written to the build folder, not the tree.
"$BUILD/bin/$TARGET" "$CORPUS" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -timeout=20 -rss_limit_mb=4096 \
  -artifact_prefix="$BUILD/"
