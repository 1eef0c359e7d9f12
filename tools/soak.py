#!/usr/bin/env python3
"""Soak runs of the game (./check --soak).

  soak.py GAME WORKDIR            the runs under the sanitizers:
  soak.py --memory GAME WORKDIR   the memory flatness run, on a plain build

1. `--autoplay` for one hour of game time at full speed, when `GAME --help` lists the flag;
2. 300 main-menu -> gameplay -> main-menu cycles through a scenario.

The memory run plays `--autoplay` for eight hours of game time with a "memory" trace event every
game minute and fails when any later hour's highest heap in use (the allocator's own count, so
neither the allocator's caching nor the kernel's page reclaim reads as growth) strays more than
1% from the first hour's. It prints each hour's peak with the anonymous and whole resident size,
and the heap's trend.

Each run fails on a sanitizer report, an error line in the trace, a NaN (null where a number
belongs) in the state document or a state event, a non-zero exit, or resident memory growing
more than 5% from its size at one minute of game time to the end. Prints one line of figures
per run and exits 1 when any failed.
"""
import json
import os
import subprocess
import sys
import time

CYCLES = 300
AUTOPLAY_SECONDS = 3600
MAX_GROWTH = 0.05
BASELINE_GAME_SECONDS = 60.0

# Keys whose value is a number or a list of numbers wherever they appear in the state.
NUMERIC_KEYS = {"t", "f", "position", "rotation", "forward", "speed", "scale", "anchored", "fill",
                "color", "slider", "volume", "time_scale", "verticalVelocity", "cameraYaw",
                "cameraPitch", "MoveSpeed"}


def nan_paths(value, path="", key=None):
    """Where the state holds null in place of a number (JSON has no NaN: the writer puts null)."""
    found = []
    if isinstance(value, dict):
        for k, v in value.items():
            found += nan_paths(v, f"{path}/{k}", k)
    elif isinstance(value, list):
        numbers = any(isinstance(v, (int, float)) and not isinstance(v, bool) for v in value)
        for i, v in enumerate(value):
            if v is None and (numbers or key in NUMERIC_KEYS):
                found.append(f"{path}/{i}")
            else:
                found += nan_paths(v, f"{path}/{i}", key)
    elif value is None and key in NUMERIC_KEYS:
        found.append(path)
    return found


def rss_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def last_game_time(trace):
    """Game seconds of the trace's last complete line (the trace is flushed every frame)."""
    try:
        with open(trace, "rb") as f:
            f.seek(0, os.SEEK_END)
            size = f.tell()
            f.seek(max(0, size - 4096))
            lines = f.read().splitlines()
    except OSError:
        return None
    for line in reversed(lines[:-1] if len(lines) > 1 else lines):
        try:
            return float(json.loads(line)["t"])
        except (ValueError, KeyError, TypeError):
            continue
    return None


def run(name, game, workdir, args):
    os.makedirs(workdir, exist_ok=True)
    trace = os.path.join(workdir, f"{name}.trace.jsonl")
    state = os.path.join(workdir, f"{name}.state.json")
    err = os.path.join(workdir, f"{name}.stderr")
    data = os.path.join(workdir, f"{name}-data")
    cmd = [game, "--headless", "--seed", "11", "--data-dir", data, "--trace", trace,
           "--dump-state", state] + args
    started = time.monotonic()
    with open(err, "wb") as errfile:
        proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=errfile)
        baseline = None
        peak_after = 0
        samples = []
        while proc.poll() is None:
            time.sleep(1.0)
            kb = rss_kb(proc.pid)
            t = last_game_time(trace)
            if kb is None or t is None:
                continue
            # Once game time stops, the run is writing its state document and tearing down:
            # what that allocates is not growth.
            if samples and t <= samples[-1][0]:
                continue
            samples.append((t, kb))
            if baseline is None and t >= BASELINE_GAME_SECONDS:
                baseline = kb
            elif baseline is not None:
                peak_after = max(peak_after, kb)
        status = proc.wait()
    wall = time.monotonic() - started
    problems = []
    if status != 0:
        problems.append(f"exit status {status}")
    with open(err, errors="replace") as f:
        text = f.read()
    for marker in ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "WARNING: ThreadSanitizer"):
        if marker in text:
            problems.append(f"sanitizer report ({marker}) in {err}")
    errors = 0
    game_time = 0.0
    with open(trace) as f:
        for line in f:
            ev = json.loads(line)
            game_time = ev.get("t", game_time)
            if ev.get("ev") == "log" and ev.get("level") == "error":
                errors += 1
                if errors <= 3:
                    problems.append(f"error line: {ev.get('text')}")
            if ev.get("ev") == "state":
                problems += [f"NaN at state {ev.get('label')}{p}" for p in nan_paths(ev["state"])]
    if os.path.exists(state):
        with open(state) as f:
            problems += [f"NaN in the state document at {p}" for p in nan_paths(json.load(f))]
    else:
        problems.append("no state document")
    end = samples[-1][1] if samples else None
    if baseline is None:
        problems.append(f"too short to judge memory (no sample at {BASELINE_GAME_SECONDS:.0f} s"
                        " of game time)")
    elif peak_after > baseline * (1 + MAX_GROWTH):
        problems.append(f"resident memory grew {100 * (peak_after / baseline - 1):.1f}% after the "
                        "first minute")
    print(f"soak {name}: game {game_time:.0f} s in {wall:.0f} s wall, RSS at 1 min "
          f"{(baseline or 0) / 1024:.1f} MB, peak after {peak_after / 1024:.1f} MB, end "
          f"{(end or 0) / 1024:.1f} MB, {errors} error lines: "
          + ("passed" if not problems else "FAILED"))
    # The curve, for telling a plateau (more kinds of objects met once) from a leak.
    marks = [m for m in (60, 300, 600, 1200, 1800, 2400, 3000) if m < game_time]
    curve = []
    for mark in marks:
        kb = next((kb for t, kb in samples if t >= mark), None)
        if kb is not None:
            curve.append(f"{mark} s {kb / 1024:.1f} MB")
    if curve:
        print("  RSS by game time: " + ", ".join(curve))
    for p in problems:
        print(f"  {p}")
    return not problems


def cycles_scenario(path):
    steps = [{"wait": 2.0}]
    for i in range(CYCLES):
        steps += [
            {"call": {"path": "MainMenu/Canvas/LevelSelectionPanel", "op": "btnSelect",
                      "args": [i % 10]}},
            {"call": {"path": "MainMenu/Canvas/LevelSelectionPanel", "op": "btnplay"}},
            {"wait": 2.0},
            {"call": {"path": "DontDestroyOnLoad/AdsManager", "op": "LoadNextScene"}},
            {"wait": 1.0},
        ]
        if i % 50 == 49:
            steps.append({"dump": f"cycle-{i + 1}"})
    with open(path, "w") as f:
        json.dump({"prefs": {"isConsentYes": {"int": 1}}, "steps": steps}, f)


MEMORY_HOURS = 8
MEMORY_EVERY = 60.0
MEMORY_TOLERANCE = 0.01


def memory_run(game, workdir):
    os.makedirs(workdir, exist_ok=True)
    trace = os.path.join(workdir, "memory.trace.jsonl")
    err = os.path.join(workdir, "memory.stderr")
    cmd = [game, "--headless", "--autoplay", "--scene", "0", "--seed", "11", "--data-dir",
           os.path.join(workdir, "memory-data"), "--trace", trace, "--memory-trace",
           str(MEMORY_EVERY), "--seconds", str(MEMORY_HOURS * 3600)]
    started = time.monotonic()
    with open(err, "wb") as errfile:
        status = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=errfile).returncode
    wall = time.monotonic() - started
    samples = []
    with open(trace) as f:
        for line in f:
            if '"memory"' in line:
                ev = json.loads(line)
                if ev.get("ev") == "memory" and "heap" in ev:
                    samples.append(ev)
    problems = []
    if status != 0:
        problems.append(f"exit status {status} (see {err})")
    # What is live at one instant depends on the level in play; each hour's highest sample is
    # its high-water mark, and a leak lifts every later hour's mark above the first hour's.
    hours = {}
    for e in samples:
        h = int(e["t"] // 3600)
        if h < MEMORY_HOURS:
            best = hours.get(h)
            if best is None or e["heap"] > best["heap"]:
                hours[h] = e
    worst = 0.0
    if 1 not in hours or len(hours) < MEMORY_HOURS:
        problems.append("too few memory events in the trace to judge every hour")
    else:
        base = hours[1]["heap"]
        worst = max(abs(hours[h]["heap"] - base) / base for h in hours if h >= 1)
        if worst > MEMORY_TOLERANCE:
            problems.append(f"the heap's hourly high-water mark strays {100 * worst:.2f}% from "
                            f"the first hour's (at most {100 * MEMORY_TOLERANCE:.0f}%)")
    # The trend over every sample from the first hour on, by least squares, for the report.
    late = [e for e in samples if e["t"] >= 3600]
    slope = 0.0
    if len(late) > 1:
        mt = sum(e["t"] for e in late) / len(late)
        mh = sum(e["heap"] for e in late) / len(late)
        den = sum((e["t"] - mt) ** 2 for e in late)
        slope = sum((e["t"] - mt) * (e["heap"] - mh) for e in late) / den * 3600 if den else 0.0
    mb = lambda e, k: f"{e[k] / 1048576:.2f}" if k in e else "?"
    print(f"soak memory: {MEMORY_HOURS} h of game time in {wall:.0f} s wall; hourly heap peak from "
          f"1 h on within {100 * worst:.2f}% of the first hour's, trend {slope / 1024:+.1f} KB "
          f"an hour: " + ("passed" if not problems else "FAILED"))
    print("  hour  heap peak MB  anon MB  RSS MB  (anon and RSS at the peak)")
    for h in sorted(hours):
        e = hours[h]
        print(f"  {h:4d}  {mb(e, 'heap'):>12}  {mb(e, 'anon'):>7}  {mb(e, 'rss'):>6}")
    for p in problems:
        print(f"  {p}")
    return not problems


def main():
    if sys.argv[1] == "--memory":
        sys.exit(0 if memory_run(sys.argv[2], sys.argv[3]) else 1)
    game, workdir = sys.argv[1], sys.argv[2]
    os.makedirs(workdir, exist_ok=True)
    ok = True
    help_text = subprocess.run([game, "--help"], capture_output=True, text=True).stdout
    if "--autoplay" in help_text:
        ok &= run("autoplay", game, workdir,
                  ["--autoplay", "--scene", "0", "--seconds", str(AUTOPLAY_SECONDS)])
    else:
        print("soak autoplay: skipped, this build has no --autoplay; running the scene cycles only")
    scenario = os.path.join(workdir, "cycles.json")
    cycles_scenario(scenario)
    ok &= run("cycles", game, workdir, ["--scenario", scenario])
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
