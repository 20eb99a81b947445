#!/usr/bin/env bash
# Builds the readers' libFuzzer programs with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each over its seed corpus for a while.
# Usage: scripts/fuzz.sh [-max_total_time=SECONDS] [-parallel=N] [target...]
#   (default 600 s, every target, one at a time; -parallel runs N at once under nice, so that
#   other builds on the machine are not starved)
# Findings go to build-fuzz/fuzz-findings/<target>/; a finding, once mended, goes into
# tests/fuzz/regress/<target>/ so that the replay test keeps it refused: as it is when it is
# text, else as <name>.hex (xxd -p <finding> > <name>.hex).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${IRONWAKE_FUZZ_BUILD:-$ROOT/build-fuzz}"
JOBS="$(nproc 2>/dev/null || echo 4)"
TIME=600
PARALLEL=1
TARGETS=()
for a in "$@"; do
  case "$a" in
    -max_total_time=*) TIME="${a#-max_total_time=}" ;;
    -parallel=*) PARALLEL="${a#-parallel=}" ;;
    *) TARGETS+=("$a") ;;
  esac
done
ALL=(map takt names rank level history scenario score bmp jpeg wav save)
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=("${ALL[@]}")
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

# The build runs the sanitized generator; the font configuration keeps its allocations.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
  LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DIRONWAKE_FUZZ=ON -DIRONWAKE_BENCH=OFF "${LAUNCHER[@]}" >/dev/null
cmake --build "$BUILD" -j"$JOBS" --target fuzz_corpus "${TARGETS[@]/#/fuzz-}"

# One target's run; its summary goes to the log, its exit status says whether it found anything.
run_one() {
  local t="$1" out="$BUILD/fuzz-findings/$1"
  mkdir -p "$out" "$BUILD/fuzz-corpus/$t"
  local nice=()
  [ "$PARALLEL" -gt 1 ] && nice=(nice -n 19)
  # A hang is a run of over 10 s (IRONWAKE_FUZZ_TIMEOUT on a machine too busy for that); an
  # allocation over 256 MB is more than any of these files can justify.
  "${nice[@]}" "$BUILD/tests/fuzz/fuzz-$t" -max_total_time="$TIME" -timeout="${IRONWAKE_FUZZ_TIMEOUT:-10}" -rss_limit_mb=2048 \
    -malloc_limit_mb=256 -print_final_stats=1 -artifact_prefix="$out/" \
    "$BUILD/fuzz-corpus/$t" 2>"$out/log.txt"
}

report() {
  local t="$1" rc="$2" out="$BUILD/fuzz-findings/$1"
  echo "== fuzz-$t, ${TIME}s"
  [ "$rc" -ne 0 ] && echo "fuzz-$t: FINDING (see $out/)"
  grep -E "^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)|^#[0-9]+.*DONE" "$out/log.txt" || true
}

status=0
pending=("${TARGETS[@]}")
while [ ${#pending[@]} -gt 0 ]; do
  batch=("${pending[@]:0:$PARALLEL}")
  pending=("${pending[@]:$PARALLEL}")
  pids=()
  for t in "${batch[@]}"; do
    run_one "$t" & pids+=($!)
  done
  for i in "${!batch[@]}"; do
    rc=0
    wait "${pids[$i]}" || rc=$?
    [ "$rc" -ne 0 ] && status=1
    report "${batch[$i]}" "$rc"
  done
done
exit $status
