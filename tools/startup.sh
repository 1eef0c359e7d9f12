#!/usr/bin/env bash
# Start-up and size figures of a build: `tools/startup.sh build/default`. Prints the headless
# start-up (`--headless --frames 1`, hyperfine when installed, else a loop), the windowed time
# to the first presented frame (the trace's `first_present`, under a private Xvfb), and the
# stripped sizes of the game and its window module next to the content's, with their budgets.
set -euo pipefail
build="${1:-build/default}"
root="$(cd "$(dirname "$0")/.." && pwd)"
game="$build/monster-arena"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

ms_now() { date +%s%N; }

first_present() {
  local runs=10 times=() i trace t0 pid
  for i in $(seq $((runs + 2))); do
    trace="$scratch/fp$i.jsonl"
    rm -f "$trace"
    t0=$(ms_now)
    SDL_AUDIODRIVER=dummy "$game" "$@" --frames 100000 --data-dir "$scratch/window" \
      --trace "$trace" >/dev/null 2>&1 &
    pid=$!
    until grep -q first_present "$trace" 2>/dev/null; do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.002
    done
    [ "$i" -gt 2 ] && times+=($((($(ms_now) - t0) / 1000000)))  # the first two warm caches
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  printf '%s\n' "${times[@]}" | sort -n | awk -v what="$*" '{a[NR]=$1} END {
    printf "  first presented frame %s: median %d ms (min %d, max %d, %d runs)\n",
      what, a[int((NR+1)/2)], a[1], a[NR], NR}'
}

# Run again inside the virtual display, for the windowed figures only.
if [ "${2:-}" = "--present" ]; then
  first_present --gl desktop
  first_present --gl es
  exit 0
fi

echo "== start-up"
if command -v hyperfine >/dev/null 2>&1; then
  hyperfine -N --warmup 5 --runs 40 --style basic \
    "$game --headless --frames 1 --data-dir $scratch/headless" 2>&1 | grep -E "Time|Range"
else
  total=0
  for _ in $(seq 40); do
    t0=$(ms_now)
    "$game" --headless --frames 1 --data-dir "$scratch/headless" >/dev/null 2>&1
    total=$((total + $(ms_now) - t0))
  done
  echo "  headless --frames 1: mean $((total / 40 / 1000)) us over 40 runs"
fi
echo "  goal: at most 12 ms"

if command -v xvfb-run >/dev/null 2>&1; then
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$build" --present
  echo "  goal: at most 200 ms"
fi

echo "== size"
strip -o "$scratch/game" "$game"
bytes=$(stat -c %s "$scratch/game")
if [ -f "$build/libarena_device.so" ]; then
  strip -o "$scratch/module" "$build/libarena_device.so"
  module=$(stat -c %s "$scratch/module")
  echo "  stripped game $bytes bytes + window module $module bytes"
  bytes=$((bytes + module))
fi
content=$(du -sb "$root/data" | cut -f1)
awk -v b="$bytes" -v c="$content" 'BEGIN {
  printf "  game binary %.2f MB stripped (budget 15 MB): %s\n", b / 1e6, b < 15e6 ? "within" : "OVER"
  printf "  content %.2f MB (budget 20 MB): %s\n", c / 1e6, c < 20e6 ? "within" : "OVER" }'
