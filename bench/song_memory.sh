#!/usr/bin/env bash
# Peak memory (max RSS) and wall time of a session that plays every song in
# turn, twice, headless, and what its song renders cost.
# Usage: bench/song_memory.sh [build folder] [song memory limit in MiB] [passes]
set -euo pipefail
BUILD="${1:-build/rel}"
/usr/bin/time -f "every song, ${3:-2} passes: %M KB max RSS, %e s" \
  "$BUILD/bin/play_every_song" content/audio "${2:-default}" "${3:-2}" 2>&1
