#!/usr/bin/env python3
"""Reads a trace and checks that every enemy hit on the player was announced in time.

Each "player_hit" must follow a "telegraph" of the same enemy (path) for the same attack whose
hit_at is the hit's moment, written at least --lead seconds before it. Prints the count, the
shortest and the median lead and every violation; the exit status is 1 when there is one.

  build/default/monster-arena --headless --autoplay --seconds 3600 --trace /tmp/t.jsonl
  tools/telegraph_leads.py /tmp/t.jsonl
"""
import argparse
import json
import statistics
import sys


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("trace")
    ap.add_argument("--lead", type=float, default=0.4, help="least lead in seconds (0.4)")
    ap.add_argument("--slack", type=float, default=0.05,
                    help="seconds a hit may stray from its telegraph's hit_at (0.05)")
    args = ap.parse_args()

    pending = {}  # (path, attack) -> (t written, hit_at) of the latest telegraph
    leads, violations, telegraphs = [], [], 0
    with open(args.trace, encoding="utf-8") as f:
        for line in f:
            ev = json.loads(line)
            kind = ev.get("ev")
            if kind == "telegraph":
                telegraphs += 1
                pending[(ev["path"], ev["attack"])] = (ev["t"], ev["hit_at"])
            elif kind == "player_hit":
                key = (ev["path"], ev["attack"])
                cue = pending.get(key)
                if cue is None or abs(cue[1] - ev["t"]) > args.slack:
                    violations.append((ev["t"], key, "no telegraph for this hit"))
                    continue
                lead = ev["t"] - cue[0]
                leads.append(lead)
                if lead < args.lead:
                    violations.append((ev["t"], key, "lead %.3f s" % lead))

    print("telegraphs %d, hits on the player %d" % (telegraphs, len(leads) + sum(
        1 for v in violations if v[2].startswith("no "))))
    if leads:
        print("lead: shortest %.3f s, median %.3f s, longest %.3f s"
              % (min(leads), statistics.median(leads), max(leads)))
    for t, (path, attack), why in violations:
        print("violation at t=%.3f: %s %s: %s" % (t, path, attack, why))
    print("violations %d" % len(violations))
    return 1 if violations else 0


if __name__ == "__main__":
    sys.exit(main())
