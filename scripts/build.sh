#!/usr/bin/env bash
# Configures and builds the game and assembles the game folder build/game/.
# Usage: scripts/build.sh [build-dir] [extra cmake arguments...]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
shift || true
JOBS="$(nproc 2>/dev/null || echo 4)"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$BUILD" -j"$JOBS"
