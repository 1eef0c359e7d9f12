#!/usr/bin/env python3
"""Writes the enemies' animation clips and animator controllers to data/anim/*.json.

Every pivot of the procedural models (src/scenes/templates/*Model*.cpp) rests at the identity
rotation, so a clip here is offsets from rest. Each clip keys every joint of its family, so that
whatever state an animator leaves (a death, say) the next clip puts every part back. Rerun after
changing a recipe; the output is deterministic.
"""
import json
import math
import os
import re
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "anim")


def r(v):
    return round(v, 3)


def wave(length, amp, phase=0.0, cycles=1, offset=(0, 0, 0), samples=8):
    """Keys of a sine offset + amp * sin(2 pi cycles t / length + phase), closing the loop."""
    n = samples * cycles
    keys = []
    for i in range(n + 1):
        t = length * i / n
        s = math.sin(2 * math.pi * cycles * i / n + phase)
        keys.append([r(t)] + [r(o + a * s) for o, a in zip(offset, amp)])
    return keys


def poses(*keys):
    """Explicit keys: (time, (x, y, z))."""
    return [[r(t)] + [r(c) for c in v] for t, v in keys]


class Family:
    def __init__(self, name, joints):
        self.name = name
        self.joints = joints  # paths of the animated pivots; "Model" also gets a position track
        self.clips = []
        self.states = []  # (state, clip, loop)

    def clip(self, state, length, loop, euler=None, position=None, events=()):
        euler = euler or {}
        unknown = set(euler) - set(self.joints)
        if unknown:
            sys.exit(f"{self.name}.{state}: unknown joints {sorted(unknown)}")
        tracks = []
        for j in self.joints:
            keys = euler.get(j, [[0, 0, 0, 0]])
            tracks.append({"path": j, "property": "euler", "interpolation": "smooth", "keys": keys})
        tracks.append({"path": "Model", "property": "position", "interpolation": "smooth",
                       "keys": position or [[0, 0, 0, 0]]})
        for track in tracks:
            for k in track["keys"]:
                if k[0] > length + 1e-6:
                    sys.exit(f"{self.name}.{state}: key after the clip's end in {track['path']}")
        clip_name = f"{self.name}_{state}"
        ev = [{"time": r(t), "op": op} for t, op in events]
        self.clips.append({"name": clip_name, "length": length, "loop": loop, "tracks": tracks,
                           "events": ev})
        self.states.append((state, clip_name, loop))

    def controller(self, attacks):
        states = [{"name": s, "clip": c, "loop": l} for s, c, l in self.states]
        tr = [
            {"from": "Idle", "to": "Walk", "duration": 0.2,
             "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}]},
            {"from": "Walk", "to": "Idle", "duration": 0.25,
             "conditions": [{"parameter": "Speed", "mode": "less", "threshold": 0.1}]},
        ]
        for s in attacks + ["Hit"]:
            tr.append({"from": s, "to": "Idle", "exitTime": 1, "duration": 0.2})
        return {"name": self.name, "parameters": [{"name": "Speed", "type": "float", "default": 0}],
                "states": states, "default": "Idle", "transitions": tr}

    def write(self, file, attacks, controller=True):
        doc = {"clips": self.clips}
        if controller:
            doc["controllers"] = [self.controller(attacks)]
        text = json.dumps(doc, indent=1)
        # One key per line: [t, x, y, z] on a line of its own reads far better than five.
        text = re.sub(r"\[\s+(-?[\d.]+),\s+(-?[\d.]+),\s+(-?[\d.]+),\s+(-?[\d.]+)\s+\]",
                      r"[\1, \2, \3, \4]", text)
        with open(os.path.join(OUT, file), "w") as f:
            f.write(text + "\n")


def fall(roll, lift, at=1.0, end=1.6, pitch=0.0):
    """Model rotation and position keys of a collapse onto the side (roll) or front (pitch)."""
    rot = poses((0, (0, 0, 0)), (at * 0.5, (pitch * 0.25, 0, roll * 0.25)),
                (at, (pitch * 0.6, 0, roll * 0.6)), (end, (pitch, 0, roll)))
    pos = poses((0, (0, 0, 0)), (at * 0.5, (0, lift * 0.3, 0)), (at, (0, lift * 0.7, 0)),
                (end, (0, lift, 0)))
    return rot, pos


# ---------------------------------------------------------------------------------- hydra
def hydra():
    necks = [f"Model/Neck{i}" for i in (1, 2, 3)]
    uppers = [n + "/Upper" for n in necks]
    heads = [u + "/Head" for u in uppers]
    jaws = [h + "/Jaw" for h in heads]
    legs = ["Model/LegFL", "Model/LegFR", "Model/LegBL", "Model/LegBR"]
    f = Family("hydra", ["Model"] + necks + uppers + heads + jaws +
               ["Model/Tail", "Model/Tail/Tail2"] + legs)

    e = {}
    for i in range(3):
        ph = i * 2.1
        e[necks[i]] = wave(3.0, (5, 0, 4), ph)
        e[uppers[i]] = wave(3.0, (6, 4, 0), ph + 0.8)
        e[heads[i]] = wave(3.0, (-6, 6, 0), ph + 1.6)
        e[jaws[i]] = wave(3.0, (6, 0, 0), ph, offset=(6, 0, 0))
    e["Model/Tail"] = wave(3.0, (0, 10, 0))
    e["Model/Tail/Tail2"] = wave(3.0, (0, 14, 0), 0.9)
    f.clip("Idle", 3.0, True, e, wave(3.0, (0, 0.06, 0), 0, 2))

    w = 1.4
    e = {"Model/LegFL": wave(w, (24, 0, 0)), "Model/LegBR": wave(w, (24, 0, 0)),
         "Model/LegFR": wave(w, (24, 0, 0), math.pi), "Model/LegBL": wave(w, (24, 0, 0), math.pi),
         "Model/Tail": wave(w, (0, 16, 0)), "Model/Tail/Tail2": wave(w, (0, 20, 0), 1.0)}
    for i in range(3):
        e[necks[i]] = wave(w, (6, 0, 0), i, 2)
        e[heads[i]] = wave(w, (-6, 0, 0), i, 2)
    f.clip("Walk", w, True, e, wave(w, (0, 0.12, 0), 0, 2))

    # One head rears and snaps.
    e = {necks[1]: poses((0, (0, 0, 0)), (0.5, (-22, 0, 0)), (0.8, (45, 0, 0)), (1.5, (0, 0, 0))),
         uppers[1]: poses((0, (0, 0, 0)), (0.5, (-18, 0, 0)), (0.8, (22, 0, 0)), (1.5, (0, 0, 0))),
         heads[1]: poses((0, (0, 0, 0)), (0.5, (10, 0, 0)), (0.8, (-30, 0, 0)), (1.5, (0, 0, 0))),
         jaws[1]: poses((0, (0, 0, 0)), (0.5, (40, 0, 0)), (0.82, (4, 0, 0)), (1.5, (0, 0, 0))),
         necks[0]: poses((0, (0, 0, 0)), (0.6, (0, 0, 12)), (1.5, (0, 0, 0))),
         necks[2]: poses((0, (0, 0, 0)), (0.6, (0, 0, -12)), (1.5, (0, 0, 0)))}
    f.clip("Bite", 1.5, False, e, events=[(0.8, "AiHit")])

    # The middle head breathes fire in a short sweep.
    e = {necks[1]: poses((0, (0, 0, 0)), (0.45, (-22, 0, 0)), (0.7, (18, 0, 0)), (1.8, (16, 0, 0)),
                         (2.2, (0, 0, 0))),
         heads[1]: poses((0, (0, 0, 0)), (0.45, (10, 0, 0)), (0.7, (-20, -14, 0)),
                         (1.8, (-18, 14, 0)), (2.2, (0, 0, 0))),
         jaws[1]: poses((0, (0, 0, 0)), (0.5, (42, 0, 0)), (1.8, (40, 0, 0)), (2.2, (0, 0, 0)))}
    f.clip("FireBreath", 2.2, False, e,
           events=[(0.55, "flame2On"), (1.0, "AiHit"), (1.8, "flame2Off")])

    # Left head then right head sweep flames across the front.
    e = {necks[0]: poses((0, (0, 0, 0)), (0.4, (-15, 0, 0)), (0.6, (12, 0, 0)), (1.5, (12, 0, 0)),
                         (1.9, (0, 0, 0))),
         heads[0]: poses((0, (0, 0, 0)), (0.6, (-15, 25, 0)), (1.5, (-15, -10, 0)), (1.9, (0, 0, 0))),
         jaws[0]: poses((0, (0, 0, 0)), (0.45, (40, 0, 0)), (1.5, (38, 0, 0)), (1.8, (0, 0, 0))),
         necks[2]: poses((0, (0, 0, 0)), (0.9, (-15, 0, 0)), (1.15, (12, 0, 0)), (2.1, (12, 0, 0)),
                         (2.6, (0, 0, 0))),
         heads[2]: poses((0, (0, 0, 0)), (1.15, (-15, -25, 0)), (2.1, (-15, 10, 0)),
                         (2.6, (0, 0, 0))),
         jaws[2]: poses((0, (0, 0, 0)), (1.05, (40, 0, 0)), (2.1, (38, 0, 0)), (2.4, (0, 0, 0)))}
    f.clip("FlameSweep", 2.6, False, e,
           events=[(0.45, "flame1On"), (1.05, "flame3On"), (1.2, "AiHit"), (1.5, "flame1Off"),
                   (2.1, "flame3Off")])

    # All three heads rear up together and pour fire.
    e = {"Model": poses((0, (0, 0, 0)), (0.6, (-6, 0, 0)), (1.0, (3, 0, 0)), (2.4, (3, 0, 0)),
                        (3.0, (0, 0, 0)))}
    for i, side in enumerate((1, 0, -1)):
        e[necks[i]] = poses((0, (0, 0, 0)), (0.6, (-25, 0, 8 * side)), (0.95, (18, 0, 0)),
                            (2.4, (16, 0, -4 * side)), (3.0, (0, 0, 0)))
        e[heads[i]] = poses((0, (0, 0, 0)), (0.6, (15, 0, 0)), (0.95, (-22, -8 * side, 0)),
                            (2.4, (-20, 8 * side, 0)), (3.0, (0, 0, 0)))
        e[jaws[i]] = poses((0, (0, 0, 0)), (0.7, (45, 0, 0)), (2.4, (42, 0, 0)), (2.8, (0, 0, 0)))
    f.clip("MainAttack", 3.0, False, e, poses((0, (0, 0, 0)), (0.6, (0, 0.4, 0)), (1.0, (0, 0, 0))),
           events=[(0.8, "MainAttackOn"), (1.4, "AiHit"), (2.4, "MainAttackOff")])

    e = {"Model": poses((0, (0, 0, 0)), (0.15, (-7, 0, 0)), (0.6, (0, 0, 0)))}
    for i in range(3):
        e[necks[i]] = poses((0, (0, 0, 0)), (0.15, (-18, 0, 0)), (0.6, (0, 0, 0)))
        e[jaws[i]] = poses((0, (0, 0, 0)), (0.15, (30, 0, 0)), (0.6, (0, 0, 0)))
    f.clip("Hit", 0.6, False, e)

    rot, pos = fall(80, 1.8, 1.1, 1.8)
    e = {"Model": rot, "Model/LegFL": poses((0, (0, 0, 0)), (1.8, (-30, 0, 0))),
         "Model/LegBL": poses((0, (0, 0, 0)), (1.8, (25, 0, 0)))}
    for i in range(3):
        e[necks[i]] = poses((0, (0, 0, 0)), (0.4, (-25, 0, 0)), (1.6, (55, 0, 10 * i)))
        e[uppers[i]] = poses((0, (0, 0, 0)), (1.6, (35, 0, 0)))
        e[jaws[i]] = poses((0, (0, 0, 0)), (0.4, (40, 0, 0)), (1.8, (20, 0, 0)))
    f.clip("Death", 2.5, False, e, pos)
    f.write("hydra.json", ["Bite", "FireBreath", "FlameSweep", "MainAttack"])


# ---------------------------------------------------------------------------------- Dragon
def dragon():
    neck, upper, head = "Model/Neck", "Model/Neck/Upper", "Model/Neck/Upper/Head"
    jaw = head + "/Jaw"
    wl, wr = "Model/WingL", "Model/WingR"
    tl, tr = wl + "/Tip", wr + "/Tip"
    legs = ["Model/LegFL", "Model/LegFR", "Model/LegBL", "Model/LegBR"]
    tail, tail2 = "Model/Tail", "Model/Tail/Tail2"
    f = Family("Dragon", ["Model", neck, upper, head, jaw, wl, tl, wr, tr] + legs + [tail, tail2])

    e = {neck: wave(3.0, (4, 5, 0)), upper: wave(3.0, (4, 4, 0), 0.7),
         head: wave(3.0, (-5, 5, 0), 1.4), jaw: wave(3.0, (5, 0, 0), 0, offset=(5, 0, 0)),
         wl: wave(3.0, (0, 0, 7)), wr: wave(3.0, (0, 0, -7)),
         tl: wave(3.0, (0, 0, 6), 0.8), tr: wave(3.0, (0, 0, -6), 0.8),
         tail: wave(3.0, (0, 12, 0)), tail2: wave(3.0, (0, 16, 0), 1.0)}
    f.clip("Idle", 3.0, True, e, wave(3.0, (0, 0.08, 0), 0, 2))

    w = 1.2
    e = {"Model/LegFL": wave(w, (22, 0, 0)), "Model/LegBR": wave(w, (22, 0, 0)),
         "Model/LegFR": wave(w, (22, 0, 0), math.pi), "Model/LegBL": wave(w, (22, 0, 0), math.pi),
         wl: wave(w, (0, 0, 6), 0, 2, offset=(0, 0, 18)), wr: wave(w, (0, 0, -6), 0, 2, offset=(0, 0, -18)),
         tl: wave(w, (0, 0, 4), 0, 2, offset=(0, 0, 30)), tr: wave(w, (0, 0, -4), 0, 2, offset=(0, 0, -30)),
         neck: wave(w, (5, 0, 0), 0, 2), head: wave(w, (-5, 0, 0), 0, 2),
         tail: wave(w, (0, 16, 0)), tail2: wave(w, (0, 20, 0), 1.0)}
    f.clip("Walk", w, True, e, wave(w, (0, 0.14, 0), 0, 2))

    # Rears onto its hind legs and rakes down with a fore claw.
    e = {"Model": poses((0, (0, 0, 0)), (0.5, (-14, 0, 0)), (0.8, (4, 0, 0)), (1.4, (0, 0, 0))),
         "Model/LegFR": poses((0, (0, 0, 0)), (0.5, (-70, 0, 0)), (0.8, (15, 0, 0)), (1.4, (0, 0, 0))),
         "Model/LegFL": poses((0, (0, 0, 0)), (0.5, (-25, 0, 0)), (0.8, (0, 0, 0))),
         wl: poses((0, (0, 0, 0)), (0.5, (0, 0, -25)), (0.9, (0, 0, 10)), (1.4, (0, 0, 0))),
         wr: poses((0, (0, 0, 0)), (0.5, (0, 0, 25)), (0.9, (0, 0, -10)), (1.4, (0, 0, 0))),
         jaw: poses((0, (0, 0, 0)), (0.5, (30, 0, 0)), (1.0, (0, 0, 0)))}
    f.clip("Claw", 1.4, False, e, poses((0, (0, 0, 0)), (0.5, (0, 0.5, 0)), (0.8, (0, 0, 0))),
           events=[(0.8, "AiHit")])

    # Draws back, spreads the wings and pours a fan of fire over a slow head sweep.
    e = {neck: poses((0, (0, 0, 0)), (0.5, (-22, 0, 0)), (0.75, (22, 0, 0)), (2.0, (20, 0, 0)),
                     (2.6, (0, 0, 0))),
         upper: poses((0, (0, 0, 0)), (0.5, (-10, 0, 0)), (0.75, (12, 0, 0)), (2.0, (10, 0, 0)),
                      (2.6, (0, 0, 0))),
         head: poses((0, (0, 0, 0)), (0.5, (10, 0, 0)), (0.75, (-25, -12, 0)), (2.0, (-22, 12, 0)),
                     (2.6, (0, 0, 0))),
         jaw: poses((0, (0, 0, 0)), (0.6, (38, 0, 0)), (2.0, (36, 0, 0)), (2.4, (0, 0, 0))),
         wl: poses((0, (0, 0, 0)), (0.6, (0, 0, -28)), (2.0, (0, 0, -22)), (2.6, (0, 0, 0))),
         wr: poses((0, (0, 0, 0)), (0.6, (0, 0, 28)), (2.0, (0, 0, 22)), (2.6, (0, 0, 0))),
         tl: poses((0, (0, 0, 0)), (0.6, (0, 0, -15)), (2.6, (0, 0, 0))),
         tr: poses((0, (0, 0, 0)), (0.6, (0, 0, 15)), (2.6, (0, 0, 0)))}
    f.clip("FireBreath", 2.6, False, e, events=[(0.7, "fireOn"), (1.2, "AiHit"), (2.0, "fireOff")])

    # Swings round and lashes the tail across its front.
    e = {"Model": poses((0, (0, 0, 0)), (0.5, (0, 30, 0)), (0.9, (0, -40, 0)), (1.8, (0, 0, 0))),
         tail: poses((0, (0, 0, 0)), (0.5, (0, -35, 0)), (0.9, (0, 55, 0)), (1.8, (0, 0, 0))),
         tail2: poses((0, (0, 0, 0)), (0.5, (0, -30, 0)), (0.95, (0, 60, 0)), (1.8, (0, 0, 0))),
         neck: poses((0, (0, 0, 0)), (0.5, (0, 20, 0)), (0.9, (0, -15, 0)), (1.8, (0, 0, 0)))}
    f.clip("TailWhip", 1.8, False, e, events=[(0.9, "AiHit")])

    e = {"Model": poses((0, (0, 0, 0)), (0.15, (-7, 0, 0)), (0.6, (0, 0, 0))),
         neck: poses((0, (0, 0, 0)), (0.15, (-20, 0, 0)), (0.6, (0, 0, 0))),
         jaw: poses((0, (0, 0, 0)), (0.15, (35, 0, 0)), (0.6, (0, 0, 0))),
         wl: poses((0, (0, 0, 0)), (0.15, (0, 0, -20)), (0.6, (0, 0, 0))),
         wr: poses((0, (0, 0, 0)), (0.15, (0, 0, 20)), (0.6, (0, 0, 0)))}
    f.clip("Hit", 0.6, False, e)

    rot, pos = fall(78, 2.0, 1.1, 1.8)
    e = {"Model": rot,
         neck: poses((0, (0, 0, 0)), (0.4, (-25, 0, 0)), (1.6, (45, 0, 0))),
         upper: poses((0, (0, 0, 0)), (1.6, (30, 0, 0))),
         jaw: poses((0, (0, 0, 0)), (0.4, (40, 0, 0)), (1.8, (20, 0, 0))),
         wl: poses((0, (0, 0, 0)), (0.5, (0, 0, -30)), (1.8, (0, 0, 35))),
         wr: poses((0, (0, 0, 0)), (0.5, (0, 0, 30)), (1.8, (0, 0, -60))),
         tl: poses((0, (0, 0, 0)), (1.8, (0, 0, 40))), tr: poses((0, (0, 0, 0)), (1.8, (0, 0, -40)))}
    f.clip("Death", 2.6, False, e, pos)
    f.write("dragon.json", ["Claw", "FireBreath", "TailWhip"])


# ---------------------------------------------------------------------------------- Cockrich
def cockrich():
    neck, head, jaw = "Model/Neck", "Model/Neck/Head", "Model/Neck/Head/Jaw"
    wl, wr, tail = "Model/WingL", "Model/WingR", "Model/Tail"
    ll, lr = "Model/LegL", "Model/LegR"
    sl, sr = ll + "/Shin", lr + "/Shin"
    f = Family("Cockrich", ["Model", neck, head, jaw, wl, wr, tail, ll, sl, lr, sr])

    e = {neck: poses((0, (0, 0, 0)), (0.5, (0, 0, 0)), (0.6, (8, 12, 0)), (1.2, (8, 12, 0)),
                     (1.3, (-4, -10, 0)), (1.9, (-4, -10, 0)), (2.0, (0, 0, 0))),
         head: wave(2.0, (0, 0, 6), 0.5), tail: wave(2.0, (4, 0, 0)),
         wl: wave(2.0, (0, 0, 2)), wr: wave(2.0, (0, 0, -2))}
    f.clip("Idle", 2.0, True, e, wave(2.0, (0, 0.06, 0), 0, 2))

    w = 1.0
    # Knees bend while a leg swings through; the head bobs twice a stride.
    e = {ll: wave(w, (30, 0, 0)), lr: wave(w, (30, 0, 0), math.pi),
         sl: wave(w, (22, 0, 0), 1.2, offset=(18, 0, 0)),
         sr: wave(w, (22, 0, 0), 1.2 + math.pi, offset=(18, 0, 0)),
         neck: wave(w, (12, 0, 0), 0, 2), head: wave(w, (-10, 0, 0), 0, 2),
         tail: wave(w, (5, 0, 0), 0, 2), wl: wave(w, (0, 0, 4), 0, 2), wr: wave(w, (0, 0, -4), 0, 2),
         "Model": wave(w, (0, 4, 0))}
    f.clip("Walk", w, True, e, wave(w, (0, 0.15, 0), 0, 2))

    e = {"Model": poses((0, (0, 0, 0)), (0.4, (-6, 0, 0)), (0.65, (16, 0, 0)), (1.2, (0, 0, 0))),
         neck: poses((0, (0, 0, 0)), (0.4, (-28, 0, 0)), (0.65, (62, 0, 0)), (1.2, (0, 0, 0))),
         head: poses((0, (0, 0, 0)), (0.4, (-10, 0, 0)), (0.65, (20, 0, 0)), (1.2, (0, 0, 0))),
         jaw: poses((0, (0, 0, 0)), (0.4, (28, 0, 0)), (0.66, (0, 0, 0)), (1.2, (0, 0, 0))),
         tail: poses((0, (0, 0, 0)), (0.65, (-15, 0, 0)), (1.2, (0, 0, 0)))}
    f.clip("Peck", 1.2, False, e, events=[(0.65, "AiHit")])

    # Spreads the wings and beats them hard: a gust blows out in front.
    flap_l = poses((0, (0, 0, 0)), (0.4, (0, 0, -95)), (0.7, (0, 0, -40)), (1.0, (0, 0, -95)),
                   (1.3, (0, 0, -40)), (1.6, (0, 0, -95)), (1.9, (0, 0, -40)), (2.4, (0, 0, 0)))
    flap_r = [[k[0], k[1], k[2], -k[3]] for k in flap_l]
    e = {wl: flap_l, wr: flap_r,
         "Model": poses((0, (0, 0, 0)), (0.4, (-10, 0, 0)), (1.9, (-8, 0, 0)), (2.4, (0, 0, 0))),
         neck: poses((0, (0, 0, 0)), (0.4, (-15, 0, 0)), (1.9, (-12, 0, 0)), (2.4, (0, 0, 0))),
         jaw: poses((0, (0, 0, 0)), (0.5, (30, 0, 0)), (1.9, (30, 0, 0)), (2.3, (0, 0, 0))),
         tail: poses((0, (0, 0, 0)), (0.4, (15, 0, 0)), (2.4, (0, 0, 0)))}
    f.clip("WingGust", 2.4, False, e, events=[(0.6, "windon"), (1.1, "AiHit"), (2.0, "windoff")])

    # Hops and kicks out with one foot.
    e = {lr: poses((0, (0, 0, 0)), (0.45, (40, 0, 0)), (0.75, (-75, 0, 0)), (1.4, (0, 0, 0))),
         sr: poses((0, (0, 0, 0)), (0.45, (60, 0, 0)), (0.75, (0, 0, 0)), (1.4, (0, 0, 0))),
         ll: poses((0, (0, 0, 0)), (0.45, (-10, 0, 0)), (0.75, (10, 0, 0)), (1.4, (0, 0, 0))),
         wl: poses((0, (0, 0, 0)), (0.75, (0, 0, -45)), (1.4, (0, 0, 0))),
         wr: poses((0, (0, 0, 0)), (0.75, (0, 0, 45)), (1.4, (0, 0, 0))),
         "Model": poses((0, (0, 0, 0)), (0.45, (8, 0, 0)), (0.75, (-12, 0, 0)), (1.4, (0, 0, 0)))}
    f.clip("Kick", 1.4, False, e,
           poses((0, (0, 0, 0)), (0.45, (0, 0.1, 0)), (0.75, (0, 0.6, 0)), (1.1, (0, 0, 0))),
           events=[(0.75, "AiHit")])

    e = {"Model": poses((0, (0, 0, 0)), (0.15, (-8, 0, 0)), (0.6, (0, 0, 0))),
         neck: poses((0, (0, 0, 0)), (0.15, (-25, 0, 0)), (0.6, (0, 0, 0))),
         wl: poses((0, (0, 0, 0)), (0.15, (0, 0, -35)), (0.6, (0, 0, 0))),
         wr: poses((0, (0, 0, 0)), (0.15, (0, 0, 35)), (0.6, (0, 0, 0)))}
    f.clip("Hit", 0.6, False, e)

    rot, pos = fall(82, 1.6, 1.0, 1.6)
    e = {"Model": rot, neck: poses((0, (0, 0, 0)), (0.4, (-30, 0, 0)), (1.6, (50, 0, 0))),
         head: poses((0, (0, 0, 0)), (1.6, (30, 0, 0))),
         jaw: poses((0, (0, 0, 0)), (0.4, (30, 0, 0)), (1.6, (15, 0, 0))),
         wl: poses((0, (0, 0, 0)), (0.4, (0, 0, -60)), (1.6, (0, 0, -20))),
         wr: poses((0, (0, 0, 0)), (0.4, (0, 0, 60)), (1.6, (0, 0, 80))),
         ll: poses((0, (0, 0, 0)), (1.6, (-40, 0, 0))), sl: poses((0, (0, 0, 0)), (1.6, (50, 0, 0))),
         lr: poses((0, (0, 0, 0)), (1.6, (-20, 0, 0))), sr: poses((0, (0, 0, 0)), (1.6, (70, 0, 0)))}
    f.clip("Death", 2.2, False, e, pos)
    f.write("cockrich.json", ["Peck", "WingGust", "Kick"])


# ---------------------------------------------------------------------------------- MecVarkaan
def mecvarkaan():
    torso, head = "Model/Torso", "Model/Torso/Head"
    al, ar = torso + "/ArmL", torso + "/ArmR"
    fl, fr = al + "/Forearm", ar + "/Forearm"
    ll, lr = "Model/LegL", "Model/LegR"
    sl, sr = ll + "/Shin", lr + "/Shin"
    f = Family("MecVarkaan", ["Model", torso, head, al, fl, ar, fr, ll, sl, lr, sr])

    e = {torso: wave(3.0, (0, 4, 0)), head: wave(3.0, (2, 14, 0), 0.5),
         al: wave(3.0, (3, 0, 0)), ar: wave(3.0, (3, 0, 0), 1.0),
         fl: wave(3.0, (-4, 0, 0), 0, offset=(-12, 0, 0)),
         fr: wave(3.0, (-4, 0, 0), 1.0, offset=(-12, 0, 0))}
    f.clip("Idle", 3.0, True, e, wave(3.0, (0, 0.05, 0), 0, 2))

    w = 1.6
    e = {ll: wave(w, (22, 0, 0)), lr: wave(w, (22, 0, 0), math.pi),
         sl: wave(w, (20, 0, 0), 1.2, offset=(18, 0, 0)),
         sr: wave(w, (20, 0, 0), 1.2 + math.pi, offset=(18, 0, 0)),
         torso: wave(w, (0, 6, 0), math.pi), head: wave(w, (0, -6, 0), math.pi),
         al: wave(w, (14, 0, 0), math.pi), ar: wave(w, (14, 0, 0)),
         fl: wave(w, (0, 0, 0), 0, offset=(-15, 0, 0)), fr: wave(w, (0, 0, 0), 0, offset=(-15, 0, 0))}
    f.clip("Walk", w, True, e, wave(w, (0, 0.16, 0), 0, 2))

    # Winds up and throws the right fist; the fist flashes as it lands.
    e = {torso: poses((0, (0, 0, 0)), (0.5, (0, -28, 0)), (0.8, (6, 25, 0)), (1.5, (0, 0, 0))),
         ar: poses((0, (0, 0, 0)), (0.5, (35, 0, 0)), (0.8, (-92, 0, 0)), (1.1, (-85, 0, 0)),
                   (1.5, (0, 0, 0))),
         fr: poses((0, (0, 0, 0)), (0.5, (-70, 0, 0)), (0.8, (-4, 0, 0)), (1.5, (0, 0, 0))),
         al: poses((0, (0, 0, 0)), (0.5, (-30, 0, 0)), (0.8, (25, 0, 0)), (1.5, (0, 0, 0))),
         fl: poses((0, (0, 0, 0)), (0.5, (-50, 0, 0)), (1.5, (0, 0, 0))),
         lr: poses((0, (0, 0, 0)), (0.8, (12, 0, 0)), (1.5, (0, 0, 0))),
         ll: poses((0, (0, 0, 0)), (0.8, (-15, 0, 0)), (1.5, (0, 0, 0))),
         sl: poses((0, (0, 0, 0)), (0.8, (20, 0, 0)), (1.5, (0, 0, 0)))}
    f.clip("Punch", 1.5, False, e,
           events=[(0.76, "PunchEffectOn"), (0.8, "AiHit"), (1.15, "PunchEffectOff")])

    # Crouches, leaps and slams down: a shock ring where it lands.
    e = {ll: poses((0, (0, 0, 0)), (0.4, (-35, 0, 0)), (0.8, (-20, 0, 0)), (1.2, (-35, 0, 0)),
                   (2.2, (0, 0, 0))),
         lr: poses((0, (0, 0, 0)), (0.4, (-35, 0, 0)), (0.8, (-20, 0, 0)), (1.2, (-35, 0, 0)),
                   (2.2, (0, 0, 0))),
         sl: poses((0, (0, 0, 0)), (0.4, (60, 0, 0)), (0.8, (45, 0, 0)), (1.2, (60, 0, 0)),
                   (2.2, (0, 0, 0))),
         sr: poses((0, (0, 0, 0)), (0.4, (60, 0, 0)), (0.8, (45, 0, 0)), (1.2, (60, 0, 0)),
                   (2.2, (0, 0, 0))),
         al: poses((0, (0, 0, 0)), (0.4, (30, 0, 0)), (0.8, (-150, 0, 0)), (1.2, (-60, 0, 0)),
                   (2.2, (0, 0, 0))),
         ar: poses((0, (0, 0, 0)), (0.4, (30, 0, 0)), (0.8, (-150, 0, 0)), (1.2, (-60, 0, 0)),
                   (2.2, (0, 0, 0))),
         torso: poses((0, (0, 0, 0)), (0.4, (15, 0, 0)), (0.8, (-8, 0, 0)), (1.2, (25, 0, 0)),
                      (2.2, (0, 0, 0)))}
    f.clip("JumpSlam", 2.2, False, e,
           poses((0, (0, 0, 0)), (0.4, (0, -0.6, 0)), (0.85, (0, 3.5, 0.8)), (1.2, (0, -0.6, 1.2)),
                 (1.6, (0, -0.5, 1.2)), (2.2, (0, 0, 0))),
           events=[(1.2, "JumpEffectOn"), (1.2, "AiHit"), (1.9, "JumpEffectOff")])

    # Braces and sweeps the visor beam across its front.
    e = {torso: poses((0, (0, 0, 0)), (0.5, (-6, -15, 0)), (2.0, (-6, 15, 0)), (2.6, (0, 0, 0))),
         head: poses((0, (0, 0, 0)), (0.5, (4, -8, 0)), (2.0, (4, 8, 0)), (2.6, (0, 0, 0))),
         al: poses((0, (0, 0, 0)), (0.5, (0, 0, -22)), (2.0, (0, 0, -22)), (2.6, (0, 0, 0))),
         ar: poses((0, (0, 0, 0)), (0.5, (0, 0, 22)), (2.0, (0, 0, 22)), (2.6, (0, 0, 0))),
         fl: poses((0, (0, 0, 0)), (0.5, (-40, 0, 0)), (2.6, (0, 0, 0))),
         fr: poses((0, (0, 0, 0)), (0.5, (-40, 0, 0)), (2.6, (0, 0, 0))),
         ll: poses((0, (0, 0, 0)), (0.5, (-12, 0, 0)), (2.0, (-12, 0, 0)), (2.6, (0, 0, 0))),
         lr: poses((0, (0, 0, 0)), (0.5, (10, 0, 0)), (2.0, (10, 0, 0)), (2.6, (0, 0, 0)))}
    f.clip("Laser", 2.6, False, e,
           events=[(0.6, "laserEffectOn"), (1.2, "AiHit"), (2.0, "laserEffectOff")])

    e = {torso: poses((0, (0, 0, 0)), (0.15, (-12, 8, 0)), (0.6, (0, 0, 0))),
         head: poses((0, (0, 0, 0)), (0.15, (-15, 0, 0)), (0.6, (0, 0, 0))),
         al: poses((0, (0, 0, 0)), (0.15, (-20, 0, 0)), (0.6, (0, 0, 0))),
         ar: poses((0, (0, 0, 0)), (0.15, (-20, 0, 0)), (0.6, (0, 0, 0)))}
    f.clip("Hit", 0.6, False, e)

    rot, pos = fall(0, 1.1, 1.3, 2.0, pitch=84)
    e = {"Model": rot,
         ll: poses((0, (0, 0, 0)), (0.6, (-30, 0, 0)), (2.0, (-10, 0, 0))),
         lr: poses((0, (0, 0, 0)), (0.6, (-30, 0, 0)), (2.0, (-20, 0, 0))),
         sl: poses((0, (0, 0, 0)), (0.6, (60, 0, 0)), (2.0, (20, 0, 0))),
         sr: poses((0, (0, 0, 0)), (0.6, (60, 0, 0)), (2.0, (30, 0, 0))),
         al: poses((0, (0, 0, 0)), (2.0, (-120, 0, -30))), ar: poses((0, (0, 0, 0)), (2.0, (-110, 0, 30))),
         head: poses((0, (0, 0, 0)), (2.0, (-30, 20, 0)))}
    f.clip("Death", 3.0, False, e, pos)
    f.write("mecvarkaan.json", ["Punch", "JumpSlam", "Laser"])


# ---------------------------------------------------------------------------------- Rex
def rex():
    neck, head, jaw = "Model/Neck", "Model/Neck/Head", "Model/Neck/Head/Jaw"
    tail, tail2 = "Model/Tail", "Model/Tail/Tail2"
    ll, lr = "Model/LegL", "Model/LegR"
    sl, sr = ll + "/Shin", lr + "/Shin"
    al, ar = "Model/ArmL", "Model/ArmR"
    f = Family("Rex", ["Model", neck, head, jaw, tail, tail2, ll, sl, lr, sr, al, ar])

    e = {neck: wave(1.6, (5, 6, 0)), head: wave(1.6, (-4, 8, 0), 0.8),
         jaw: wave(1.6, (5, 0, 0), 0, offset=(5, 0, 0)), tail: wave(1.6, (0, 12, 0)),
         tail2: wave(1.6, (0, 16, 0), 1.0), al: wave(1.6, (8, 0, 0)), ar: wave(1.6, (8, 0, 0), 1.0)}
    f.clip("Idle", 1.6, True, e, wave(1.6, (0, 0.03, 0), 0, 2))

    w = 0.6
    e = {ll: wave(w, (35, 0, 0)), lr: wave(w, (35, 0, 0), math.pi),
         sl: wave(w, (25, 0, 0), 1.2, offset=(20, 0, 0)),
         sr: wave(w, (25, 0, 0), 1.2 + math.pi, offset=(20, 0, 0)),
         tail: wave(w, (0, 14, 0)), tail2: wave(w, (0, 18, 0), 1.0),
         neck: wave(w, (6, 0, 0), 0, 2), head: wave(w, (-6, 0, 0), 0, 2),
         "Model": wave(w, (0, 0, 0), 0, 1, offset=(8, 0, 0))}
    f.clip("Walk", w, True, e, wave(w, (0, 0.07, 0), 0, 2))

    # A wind-up a player can read: the head rears back for over half a second before the bite.
    e = {"Model": poses((0, (0, 0, 0)), (0.35, (-10, 0, 0)), (0.55, (14, 0, 0)), (1.0, (0, 0, 0))),
         neck: poses((0, (0, 0, 0)), (0.35, (-20, 0, 0)), (0.55, (30, 0, 0)), (1.0, (0, 0, 0))),
         head: poses((0, (0, 0, 0)), (0.35, (-10, 0, 0)), (0.55, (10, 0, 0)), (1.0, (0, 0, 0))),
         jaw: poses((0, (0, 0, 0)), (0.4, (40, 0, 0)), (0.56, (0, 0, 0)), (1.0, (0, 0, 0))),
         tail: poses((0, (0, 0, 0)), (0.55, (-20, 0, 0)), (1.0, (0, 0, 0))),
         al: poses((0, (0, 0, 0)), (0.4, (-50, 0, 0)), (0.6, (20, 0, 0)), (1.0, (0, 0, 0))),
         ar: poses((0, (0, 0, 0)), (0.4, (-50, 0, 0)), (0.6, (20, 0, 0)), (1.0, (0, 0, 0)))}
    f.clip("Attack", 1.0, False, e,
           poses((0, (0, 0, 0)), (0.35, (0, 0, -0.15)), (0.55, (0, 0.1, 0.45)), (1.0, (0, 0, 0))),
           events=[(0.55, "AiHit")])

    e = {"Model": poses((0, (0, 0, 0)), (0.12, (-12, 10, 0)), (0.4, (0, 0, 0))),
         neck: poses((0, (0, 0, 0)), (0.12, (-25, 0, 0)), (0.4, (0, 0, 0))),
         jaw: poses((0, (0, 0, 0)), (0.12, (35, 0, 0)), (0.4, (0, 0, 0)))}
    f.clip("Hit", 0.4, False, e)

    rot, pos = fall(85, 0.55, 0.5, 0.9)
    e = {"Model": rot, neck: poses((0, (0, 0, 0)), (0.3, (-30, 0, 0)), (0.9, (35, 0, 0))),
         jaw: poses((0, (0, 0, 0)), (0.3, (40, 0, 0)), (0.9, (25, 0, 0))),
         ll: poses((0, (0, 0, 0)), (0.9, (-40, 0, 0))), lr: poses((0, (0, 0, 0)), (0.9, (30, 0, 0))),
         sl: poses((0, (0, 0, 0)), (0.9, (40, 0, 0))), sr: poses((0, (0, 0, 0)), (0.9, (60, 0, 0))),
         tail: poses((0, (0, 0, 0)), (0.9, (0, 25, 0)))}
    f.clip("Death", 1.6, False, e, pos)
    f.write("rex.json", ["Attack"])


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    hydra()
    dragon()
    cockrich()
    mecvarkaan()
    rex()
