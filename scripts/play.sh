#!/usr/bin/env bash
# Sets everything up, builds the game and starts it. Extra arguments go to the game
# (for example: bash scripts/play.sh --headless --frames 600 --screenshot 600:shot.png).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

BUILD_DIR="${BUILD_DIR:-build/release}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMINATA_TESTS=OFF -DLUMINATA_BENCH=OFF
cmake --build "$BUILD_DIR" -j "$(nproc)" --target luminata

exec "$BUILD_DIR/bin/luminata" "$@"
