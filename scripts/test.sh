#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless: once as a
# normal build and once with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
JOBS="$(nproc 2>/dev/null || echo 4)"
"$ROOT/scripts/install-deps.sh"

run_suite() {
  local build="$1"
  (cd "$build" && xvfb-run -a -s "-screen 0 1024x768x24" \
     ctest -j"$JOBS" --output-on-failure --timeout 300)
}

echo "== normal build"
"$ROOT/scripts/build.sh" "$ROOT/build"
run_suite "$ROOT/build"

echo "== sanitizer build"
# Leak reports are off: the system's font configuration keeps allocations for the process's life.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"$ROOT/scripts/build.sh" "$ROOT/build-asan" -DIRONWAKE_SANITIZE=ON -DIRONWAKE_BENCH=OFF
run_suite "$ROOT/build-asan"

if command -v clang++ >/dev/null 2>&1; then
  echo "== fuzz targets, briefly"
  "$ROOT/scripts/fuzz.sh" -max_total_time=5 -parallel=3
fi
