#!/usr/bin/env bash
# Plays every shipped mission and death match headless, the scripted player against the
# computer, for 100 turns or to the mission's end (the suite plays a sample of them), and
# prints each one's figures: turns, shots, losses, the worst phases, turns per second and the
# peak resident memory. Usage: scripts/soak.sh [build dir]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
[ -x "$BUILD/tests/game_tests" ] || "$ROOT/scripts/build.sh" "$BUILD"
IRONWAKE_SOAK_ALL=1 IRONWAKE_TEST_OUT="$BUILD/test-out" xvfb-run -a -s "-screen 0 1024x768x24" \
  "$BUILD/tests/game_tests" --gtest_filter='Shipped/ShippedSoak.*'
