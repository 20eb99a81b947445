#!/usr/bin/env bash
# Configures and builds the game and assembles the game folder build/game/.
# Usage: scripts/build.sh [build-dir] [extra cmake arguments...]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
shift || true
JOBS="$(nproc 2>/dev/null || echo 4)"
LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then
  # Paths below the checkout are hashed relative to it, so checkouts share their objects.
  export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
  LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${LAUNCHER[@]}" "$@" >/dev/null
cmake --build "$BUILD" -j"$JOBS"
