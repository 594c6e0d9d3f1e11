#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite (no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

BUILD_DIR="${BUILD_DIR:-build/test}"
JOBS="$(nproc)"
# Line tables only: every test binary links the whole game, and full debug
# info made the tree several gigabytes, more than a small CI disk holds.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DLUMINATA_TESTS=ON -DLUMINATA_BENCH=ON
cmake --build "$BUILD_DIR" -j "$JOBS"

# Tests never need a display or a sound card.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" "$@"
