#!/usr/bin/env bash
# Runs the game's binary on SDL's display-less driver, waits until it is up (SDL has taken
# over the termination signal, which it turns into the quit request a window close makes),
# asks it to quit that way, and fails unless it then ends by itself with exit code 0: a
# crash or a sanitizer report on the way out fails.
set -u
binary="$1"
SDL_VIDEODRIVER=dummy "$binary" &
pid=$!
up=0
for _ in $(seq 1 600); do  # up to 60 s: the sanitizer build starts slowly on a loaded machine
  if ! kill -0 "$pid" 2>/dev/null; then break; fi
  caught=$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  if [ -n "$caught" ] && (( (16#$caught >> 14) & 1 )); then up=1; break; fi
  sleep 0.1
done
if [ "$up" != 1 ]; then
  echo "the program did not start"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid"
  exit 1
fi
sleep 1  # let it reach its message loop
kill -TERM "$pid"
for _ in $(seq 1 300); do
  if ! kill -0 "$pid" 2>/dev/null; then break; fi
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the program did not quit when asked to"
  kill -KILL "$pid"
  wait "$pid"
  exit 1
fi
wait "$pid"
rc=$?
echo "the program quit with exit code $rc"
exit "$rc"
