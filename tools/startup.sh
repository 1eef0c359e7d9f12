#!/usr/bin/env bash
# Start-up and size figures of a build: `tools/startup.sh build/default`. Prints the headless
# start-up (`--headless --frames 1`, hyperfine when installed, else a loop), the same start in
# stages (bench_startup StartInStages: process start, content, store, first scene, first frame,
# shutdown), the windowed time to the first presented frame (the trace's `first_present`, under
# a private Xvfb), and the stripped sizes of the game and its window module next to the
# content's, with their budgets. ARENA_BEFORE=path/to/monster-arena times another build's game
# in the same run, for before and after figures side by side. With the peer installed it also
# times ours and the peer's in rounds back to back (ARENA_STARTUP_ROUNDS, default 7) and prints
# the median round's ratio.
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
# The peer engine's idle headless start, side by side in the same run when it is installed:
# this machine's figures drift too much for figures from different runs to be compared.
peer_dir="${ARENA_PEER_DIR:-$root/../../shared/peer}"
peer=()
if command -v godot3-server >/dev/null 2>&1 && [ -d "$peer_dir/godot-swarm" ]; then
  # Godot writes a logs/ folder into the project it runs: a private copy keeps that here.
  cp -r "$peer_dir/godot-swarm" "$scratch/peer"
  chmod -R u+w "$scratch/peer"
  peer=("godot3-server --path $scratch/peer --quit -- --n=0")
else
  echo "  the peer (godot3-server and $peer_dir/godot-swarm) is not installed: our figure only"
fi
ours="$game --headless --frames 1 --data-dir $scratch/headless"
before=()
if [ -n "${ARENA_BEFORE:-}" ]; then
  before=("$ARENA_BEFORE --headless --frames 1 --data-dir $scratch/before")
fi
if command -v hyperfine >/dev/null 2>&1; then
  hyperfine -N --warmup 5 --runs 40 --style basic "$ours" "${before[@]}" "${peer[@]}" 2>&1 |
    grep -E "Benchmark|Time|Range|faster|±" || true
else
  mean_us() {
    local total=0 t0
    for _ in $(seq 40); do
      t0=$(ms_now)
      $1 >/dev/null 2>&1
      total=$((total + $(ms_now) - t0))
    done
    echo $((total / 40 / 1000))
  }
  us=$(mean_us "$ours")
  echo "  headless --frames 1: mean $us us over 40 runs"
  if [ ${#peer[@]} -gt 0 ]; then
    them=$(mean_us "${peer[0]}")
    awk -v a="$us" -v b="$them" 'BEGIN {
      printf "  peer start, one frame, quit: mean %d us over 40 runs; ours is %.2f x the peer'"'"'s\n", b, a / b }'
  fi
fi
if command -v hyperfine >/dev/null 2>&1 && [ ${#peer[@]} -gt 0 ]; then
  # The load of a shared machine swings within a minute: runs of one program after the other's
  # compare different moments. In rounds, ours and the peer's back to back, the ratio of each
  # round's medians compares like with like (a run the machine held back for a core counts as
  # one run, not as its milliseconds); the median round is the figure.
  rounds="${ARENA_STARTUP_ROUNDS:-7}"
  echo "  in $rounds rounds of 10 runs each, back to back (medians of the rounds' medians):"
  for r in $(seq "$rounds"); do
    hyperfine -N --warmup 2 --runs 10 --style none --export-json "$scratch/round$r.json" \
      "$ours" "${peer[@]}" "${before[@]}" >/dev/null 2>&1 || true
  done
  python3 - "$scratch" "$rounds" <<'PY' || true
import json, statistics, sys
scratch, rounds = sys.argv[1], int(sys.argv[2])
names = ["ours", "the peer's", "the other build's"]
times, ratios = {}, {}
for r in range(1, rounds + 1):
    try:
        res = json.load(open(f"{scratch}/round{r}.json"))["results"]
    except (OSError, ValueError, KeyError):
        continue
    for i, run in enumerate(res):
        times.setdefault(i, []).append(run["median"] * 1e3)
        if i != 1:
            ratios.setdefault(i, []).append(run["median"] / res[1]["median"])
for i, ms in sorted(times.items()):
    line = "  %s: %.1f ms" % (names[i], statistics.median(ms))
    if i in ratios:
        line += ", against the peer's per round %s, median %.3f x" % (
            " ".join("%.3f" % x for x in ratios[i]), statistics.median(ratios[i]))
    print(line)
PY
fi
echo "  goal: at most 12 ms, and at most 0.1 x the peer's"
if [ -x "$build/bench_startup" ]; then
  echo "  in stages, median ms of 41 runs:"
  "$build/bench_startup" --benchmark_filter=StartInStages --benchmark_format=json 2>/dev/null |
    python3 -c 'import json, sys
c = json.load(sys.stdin)["benchmarks"][0]
names = ["process_start", "content", "store", "first_scene", "first_frame", "shutdown", "exit", "total"]
print("   " + "  ".join("%s %.2f" % (n, c[n + "_ms"]) for n in names if n + "_ms" in c))' || true
fi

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
