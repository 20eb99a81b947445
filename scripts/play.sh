#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in its game folder.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/build.sh" "$ROOT/build"
cd "$ROOT/build/game"
exec "$ROOT/build/ironwake"
