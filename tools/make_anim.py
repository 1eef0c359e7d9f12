#!/usr/bin/env python3
"""Writes data/anim/player.json and data/anim/buttons.json: the player monster's clips and
animator controller, and the attack buttons' cooldown and ready animations.

Every player clip keys the same parts (the model's position and tilt and every joint of
PLAYER_PARTS), so a clip that follows another never inherits a stray pose: the animator writes
only what a clip keys. The model (src/scenes/templates/PlayerModel.cpp) rests at the identity
rotation, so each key is an offset from that rest. The key-frame events and each clip's length
are what combat relies on (hit volumes, cooldowns, sounds): change the poses freely, the events
only with the combat code. Run it again after changing a recipe; the output is stable."""
import json
import math
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "anim")
# The test enemy's parts; the player's model has these and the joints below them.
PARTS = ["Model/LegL", "Model/LegR", "Model/ArmL", "Model/ArmR", "Model/Tail", "Model/Head"]
PLAYER_PARTS = ["Model/LegL", "Model/LegL/Shin", "Model/LegR", "Model/LegR/Shin",
                "Model/ArmL", "Model/ArmL/Forearm", "Model/ArmR", "Model/ArmR/Forearm",
                "Model/Tail", "Model/Tail/Tail2", "Model/Tail/Tail2/Tail3",
                "Model/Head", "Model/Head/Jaw"]
# The beam's charge glowing over the back plates: hidden (scale 0) but in the beam.
PLAYER_SCALED = ["Model/Glow"]
TAU = 2 * math.pi


def r(x):
    return round(x, 4)


def keys(pairs):
    return [[r(t)] + [r(c) for c in v] for t, v in pairs]


def clip(name, length, loop, poses, events=(), interpolation="smooth", parts=PARTS, scaled=()):
    """poses: part -> [(t, (x, y, z))] of euler angles, "part.scale" -> keys of its scale;
    unkeyed parts hold their rest pose, unkeyed scaled parts a scale of 0."""
    unknown = (set(poses) - set(parts) - {p + ".scale" for p in scaled} -
               {"Model.position", "Model.euler"})
    if unknown:
        raise SystemExit(f"{name}: unknown parts {sorted(unknown)}")
    tracks = []
    model_pos = poses.get("Model.position", [(0, (0, 0, 0))])
    model_rot = poses.get("Model.euler", [(0, (0, 0, 0))])
    tracks.append({"path": "Model", "property": "position", "interpolation": interpolation,
                   "keys": keys(model_pos)})
    tracks.append({"path": "Model", "property": "euler", "interpolation": interpolation,
                   "keys": keys(model_rot)})
    for part in parts:
        tracks.append({"path": part, "property": "euler", "interpolation": interpolation,
                       "keys": keys(poses.get(part, [(0, (0, 0, 0))]))})
    for part in scaled:
        tracks.append({"path": part, "property": "scale", "interpolation": interpolation,
                       "keys": keys(poses.get(part + ".scale", [(0, (0, 0, 0))]))})
    for track in tracks:
        if any(k[0] > length + 1e-6 for k in track["keys"]):
            raise SystemExit(f"{name}: a key of {track['path']} after the clip's end")
    out = {"name": name, "length": length, "loop": loop, "tracks": tracks}
    if events:
        out["events"] = [{"time": r(t), "op": op} for t, op in events]
    return out


def hero(name, length, loop, poses, events=()):
    return clip(name, length, loop, poses, events, parts=PLAYER_PARTS, scaled=PLAYER_SCALED)


def swing(length, degrees, phase, axis=0):
    a = degrees * phase
    v = lambda x: tuple(x if i == axis else 0 for i in range(3))
    return [(0, v(a)), (length * 0.5, v(-a)), (length, v(a))]


def cycle(length, f, samples=8):
    """Keys of a looping pose f(u) -> (x, y, z), u the phase from 0 to 1; the last key repeats
    the first, so the loop closes."""
    out = [(length * i / samples, f(i / samples)) for i in range(samples)]
    return out + [(length, f(0.0))]


def gait(name, length, legs, arms, bob, events):
    return clip(name, length, True, {
        "Model/LegL": swing(length, legs, 1), "Model/LegR": swing(length, legs, -1),
        "Model/ArmL": swing(length, arms, -1), "Model/ArmR": swing(length, arms, 1),
        "Model/Tail": swing(length, 12, 1, axis=1),
        "Model/Head": swing(length, 3, 1, axis=0),
        "Model.position": [(0, (0, 0, 0)), (length * 0.25, (0, bob, 0)), (length * 0.5, (0, 0, 0)),
                           (length * 0.75, (0, bob, 0)), (length, (0, 0, 0))],
    }, events)


def stride(name, length, s, events):
    """The hero's walk and run. The left foot plants at u = 0 and passes under the hip at a
    quarter (the left dust), the right one half a cycle later; each knee bends as its leg swings
    forward. The body sways over the planted foot and the tail swings against the hips."""
    c = lambda u: math.cos(TAU * u)
    n = lambda u: math.sin(TAU * u)
    lag = lambda k: (lambda u: math.sin(TAU * u - k))
    return hero(name, length, True, {
        "Model/LegL": cycle(length, lambda u: (-s["legs"] * c(u), 0, 0)),
        "Model/LegR": cycle(length, lambda u: (s["legs"] * c(u), 0, 0)),
        "Model/LegL/Shin": cycle(length, lambda u: (s["stance"] + s["knee"] * max(0, -n(u)), 0, 0)),
        "Model/LegR/Shin": cycle(length, lambda u: (s["stance"] + s["knee"] * max(0, n(u)), 0, 0)),
        "Model/ArmL": cycle(length, lambda u: (s["arms"] * c(u), 0, -4)),
        "Model/ArmR": cycle(length, lambda u: (-s["arms"] * c(u), 0, 4)),
        "Model/ArmL/Forearm": cycle(length, lambda u: (-s["fore"] + 6 * c(u), 0, 0)),
        "Model/ArmR/Forearm": cycle(length, lambda u: (-s["fore"] - 6 * c(u), 0, 0)),
        "Model/Tail": cycle(length, lambda u: (s["tailUp"], s["tail"] * n(u), 0)),
        "Model/Tail/Tail2": cycle(length, lambda u: (2, s["tail"] * 1.2 * lag(0.8)(u), 0)),
        "Model/Tail/Tail2/Tail3": cycle(length, lambda u: (2, s["tail"] * 1.4 * lag(1.6)(u), 0)),
        "Model/Head": cycle(length, lambda u: (s["look"] + 2 * math.sin(2 * TAU * u),
                                               -3 * n(u), -s["roll"] * n(u))),
        "Model/Head/Jaw": cycle(length, lambda u: (3, 0, 0)),
        "Model.euler": cycle(length, lambda u: (s["lean"], 3 * c(u), s["roll"] * n(u))),
        "Model.position": cycle(length, lambda u: (0, s["bob"] * (1 - math.cos(2 * TAU * u)) / 2
                                                   - s["sink"], 0)),
    }, events)


def feet(length):
    # A foot passes under its hip, its weight on it, a quarter and three quarters in.
    return [(length * 0.25, "FootsDust1"), (length * 0.25 + 0.1, "FootsDust1off"),
            (length * 0.75, "FootDust2"), (length * 0.75 + 0.1, "FootDust2off")]


def pose(name, length, ends):
    """A one-way clip from the rest pose to `ends` (part -> euler); the state holds its end."""
    return hero(name, length, False, {part: [(0, Z), (length, v)] for part, v in ends.items()})


Z = (0, 0, 0)

clips = [
    # Breathing: the chest rises, the jaw works, the head looks about, the tail sways.
    hero("Idle", 2.0, True, {
        "Model.position": cycle(2.0, lambda u: (0, 0.025 * math.sin(TAU * u), 0)),
        "Model.euler": cycle(2.0, lambda u: (1.5 * math.sin(TAU * u), 0, 0)),
        "Model/Head": cycle(2.0, lambda u: (-2 - 2 * math.sin(TAU * u), 6 * math.sin(TAU * u), 0)),
        "Model/Head/Jaw": cycle(2.0, lambda u: (5 + 4 * math.sin(TAU * u), 0, 0)),
        "Model/ArmL": cycle(2.0, lambda u: (-6 + 3 * math.sin(TAU * u), 0, -5)),
        "Model/ArmR": cycle(2.0, lambda u: (-6 + 3 * math.sin(TAU * u), 0, 5)),
        "Model/ArmL/Forearm": cycle(2.0, lambda u: (-12 - 4 * math.sin(TAU * u), 0, 0)),
        "Model/ArmR/Forearm": cycle(2.0, lambda u: (-12 - 4 * math.sin(TAU * u), 0, 0)),
        "Model/Tail": cycle(2.0, lambda u: (0, 6 * math.sin(TAU * u), 0)),
        "Model/Tail/Tail2": cycle(2.0, lambda u: (0, 8 * math.sin(TAU * u - 0.7), 0)),
        "Model/Tail/Tail2/Tail3": cycle(2.0, lambda u: (0, 10 * math.sin(TAU * u - 1.4), 0))}),
    stride("Walk", 1.0, {"legs": 26, "stance": 6, "knee": 40, "arms": 14, "fore": 14, "tail": 10,
                         "tailUp": 0, "look": 0, "roll": 3, "lean": 4, "bob": 0.06, "sink": 0.02},
           feet(1.0)),
    stride("Run", 0.6, {"legs": 40, "stance": 10, "knee": 75, "arms": 30, "fore": 40, "tail": 8,
                        "tailUp": 12, "look": -8, "roll": 4, "lean": 14, "bob": 0.12,
                        "sink": 0.06},
           [(0.15, "FootsDust1"), (0.2, "FootsDust1off"), (0.45, "FootDust2"),
            (0.5, "FootDust2off")]),
    # Take-off: knees tucked, arms thrown up, tail lifted. The fall reaches for the ground.
    pose("Jump", 0.25, {
        "Model/LegL": (-35, 0, 0),
        "Model/LegR": (-28, 0, 0),
        "Model/LegL/Shin": (65, 0, 0),
        "Model/LegR/Shin": (55, 0, 0),
        "Model/ArmL": (-70, 0, -15),
        "Model/ArmR": (-70, 0, 15),
        "Model/ArmL/Forearm": (-30, 0, 0),
        "Model/ArmR/Forearm": (-30, 0, 0),
        "Model/Tail": (15, 0, 0),
        "Model/Tail/Tail2": (8, 0, 0),
        "Model/Head": (-10, 0, 0),
        "Model/Head/Jaw": (12, 0, 0)}),
    pose("Fall", 0.3, {
        "Model/LegL": (-12, 0, -4),
        "Model/LegR": (8, 0, 4),
        "Model/LegL/Shin": (30, 0, 0),
        "Model/LegR/Shin": (20, 0, 0),
        "Model/ArmL": (-95, 0, -30),
        "Model/ArmR": (-95, 0, 30),
        "Model/ArmL/Forearm": (-20, 0, 0),
        "Model/ArmR/Forearm": (-20, 0, 0),
        "Model/Tail": (25, 0, 0),
        "Model/Tail/Tail2": (12, 0, 0),
        "Model/Tail/Tail2/Tail3": (10, 0, 0),
        "Model/Head": (6, 0, 0),
        "Model/Head/Jaw": (18, 0, 0)}),
    # Cock the right fist with the shoulders turned away, step in and drive it through with the
    # whole body while the left arm guards; the capsule is live through the strike.
    hero("Punch", 0.9, False, {
        "Model.euler": [(0, Z), (0.22, (4, 24, 0)), (0.36, (10, -30, 0)), (0.6, (6, -22, 0)),
                        (0.9, Z)],
        "Model.position": [(0, Z), (0.22, (0, -0.06, -0.08)), (0.36, (0, -0.04, 0.18)),
                           (0.6, (0, -0.03, 0.14)), (0.9, Z)],
        "Model/ArmR": [(0, Z), (0.22, (40, 0, 12)), (0.36, (-100, 0, -10)), (0.6, (-92, 0, -8)),
                       (0.9, Z)],
        "Model/ArmR/Forearm": [(0, Z), (0.22, (-95, 0, 0)), (0.36, (-4, 0, 0)),
                               (0.6, (-10, 0, 0)), (0.9, Z)],
        "Model/ArmL": [(0, Z), (0.22, (-40, 0, -10)), (0.36, (25, 0, -15)), (0.6, (15, 0, -10)),
                       (0.9, Z)],
        "Model/ArmL/Forearm": [(0, Z), (0.22, (-70, 0, 0)), (0.6, (-60, 0, 0)), (0.9, Z)],
        "Model/LegL": [(0, Z), (0.36, (-24, 0, 0)), (0.6, (-20, 0, 0)), (0.9, Z)],
        "Model/LegL/Shin": [(0, Z), (0.22, (25, 0, 0)), (0.36, (12, 0, 0)), (0.9, Z)],
        "Model/LegR": [(0, Z), (0.36, (18, 0, 0)), (0.6, (14, 0, 0)), (0.9, Z)],
        "Model/LegR/Shin": [(0, Z), (0.36, (10, 0, 0)), (0.9, Z)],
        "Model/Head": [(0, Z), (0.22, (-6, -14, 0)), (0.36, (8, 22, 0)), (0.6, (6, 16, 0)),
                       (0.9, Z)],
        "Model/Head/Jaw": [(0, Z), (0.28, (28, 0, 0)), (0.5, (22, 0, 0)), (0.9, Z)],
        "Model/Tail": [(0, Z), (0.22, (5, -14, 0)), (0.36, (8, 22, 0)), (0.9, Z)],
        "Model/Tail/Tail2": [(0, Z), (0.3, (0, -10, 0)), (0.5, (0, 18, 0)), (0.9, Z)],
        "Model/Tail/Tail2/Tail3": [(0, Z), (0.36, (0, -12, 0)), (0.6, (0, 16, 0)), (0.9, Z)]},
        [(0.34, "PunchOn"), (0.62, "PunchOf"), (0.85, "AllowBtnUse")]),
    # Crouch, leap high with the fists over the head, slam down fists first: the cracks and the
    # jump volume come with the landing, then a roar.
    hero("JumpAttack", 1.5, False, {
        "Model.position": [(0, Z), (0.3, (0, -0.3, 0)), (0.55, (0, 2.2, 0.6)),
                           (0.7, (0, 2.6, 0.9)), (0.85, (0, 0, 1.0)), (0.95, (0, -0.2, 1.0)),
                           (1.2, (0, -0.06, 0.6)), (1.5, Z)],
        "Model.euler": [(0, Z), (0.3, (14, 0, 0)), (0.6, (-18, 0, 0)), (0.82, (20, 0, 0)),
                        (0.95, (26, 0, 0)), (1.2, (-4, 0, 0)), (1.5, Z)],
        "Model/LegL": [(0, Z), (0.3, (-40, 0, 0)), (0.6, (-55, 0, -6)), (0.82, (-20, 0, -10)),
                       (0.95, (-45, 0, -10)), (1.5, Z)],
        "Model/LegR": [(0, Z), (0.3, (-40, 0, 0)), (0.6, (-45, 0, 6)), (0.82, (-10, 0, 10)),
                       (0.95, (-30, 0, 10)), (1.5, Z)],
        "Model/LegL/Shin": [(0, Z), (0.3, (75, 0, 0)), (0.6, (95, 0, 0)), (0.82, (30, 0, 0)),
                            (0.95, (70, 0, 0)), (1.5, Z)],
        "Model/LegR/Shin": [(0, Z), (0.3, (75, 0, 0)), (0.6, (85, 0, 0)), (0.82, (25, 0, 0)),
                            (0.95, (55, 0, 0)), (1.5, Z)],
        "Model/ArmL": [(0, Z), (0.3, (35, 0, -15)), (0.6, (-165, 0, -10)), (0.85, (-60, 0, -8)),
                       (1.0, (-45, 0, -20)), (1.2, (-60, 0, -40)), (1.5, Z)],
        "Model/ArmR": [(0, Z), (0.3, (35, 0, 15)), (0.6, (-165, 0, 10)), (0.85, (-60, 0, 8)),
                       (1.0, (-45, 0, 20)), (1.2, (-60, 0, 40)), (1.5, Z)],
        "Model/ArmL/Forearm": [(0, Z), (0.6, (-30, 0, 0)), (0.85, (-8, 0, 0)), (1.2, (-60, 0, 0)),
                               (1.5, Z)],
        "Model/ArmR/Forearm": [(0, Z), (0.6, (-30, 0, 0)), (0.85, (-8, 0, 0)), (1.2, (-60, 0, 0)),
                               (1.5, Z)],
        "Model/Head": [(0, Z), (0.3, (10, 0, 0)), (0.6, (-25, 0, 0)), (0.85, (15, 0, 0)),
                       (1.1, (-22, 0, 0)), (1.5, Z)],
        "Model/Head/Jaw": [(0, Z), (0.6, (15, 0, 0)), (0.85, (5, 0, 0)), (1.05, (42, 0, 0)),
                           (1.3, (36, 0, 0)), (1.5, Z)],
        "Model/Tail": [(0, Z), (0.3, (-8, 0, 0)), (0.6, (28, 0, 0)), (0.9, (-15, 0, 0)),
                       (1.5, Z)],
        "Model/Tail/Tail2": [(0, Z), (0.4, (-5, 0, 0)), (0.7, (20, 0, 0)), (1.0, (-10, 0, 0)),
                             (1.5, Z)],
        "Model/Tail/Tail2/Tail3": [(0, Z), (0.5, (-5, 0, 0)), (0.8, (18, 0, 0)),
                                   (1.05, (-8, 0, 0)), (1.5, Z)]},
        [(0.78, "JumpVolumeOn"), (0.85, "GenerateCracks"), (1.0, "JumpVolumeOff"),
         (1.4, "AllowBtnUse")]),
    # Rear back, then lunge and breathe fire from the open jaws, sweeping the head across; the
    # breath stays near level, so that from the camera behind it shows over the shoulders. The
    # tail sweeps against it. A beam still on when the fire starts ends.
    hero("Fire", 2.2, False, {
        "Model/Head": [(0, Z), (0.3, (-32, 0, 0)), (0.42, (2, 0, 0)), (1.1, (1, -14, 0)),
                       (1.7, (1, 14, 0)), (1.85, (0, 6, 0)), (2.2, Z)],
        "Model/Head/Jaw": [(0, Z), (0.3, (10, 0, 0)), (0.4, (38, 0, 0)), (1.75, (38, 0, 0)),
                           (1.95, (6, 0, 0)), (2.2, Z)],
        "Model.euler": [(0, Z), (0.3, (-10, 0, 0)), (0.45, (4, 0, 0)), (1.1, (4, -4, 0)),
                        (1.7, (4, 4, 0)), (1.85, (3, 0, 0)), (2.2, Z)],
        "Model.position": [(0, Z), (0.3, (0, 0, -0.1)), (0.45, (0, -0.05, 0.08)),
                           (1.8, (0, -0.05, 0.08)), (2.2, Z)],
        "Model/ArmL": [(0, Z), (0.3, (-20, 0, -25)), (0.45, (-35, 0, -30)), (1.8, (-35, 0, -30)),
                       (2.2, Z)],
        "Model/ArmR": [(0, Z), (0.3, (-20, 0, 25)), (0.45, (-35, 0, 30)), (1.8, (-35, 0, 30)),
                       (2.2, Z)],
        "Model/ArmL/Forearm": [(0, Z), (0.45, (-50, 0, 0)), (1.8, (-50, 0, 0)), (2.2, Z)],
        "Model/ArmR/Forearm": [(0, Z), (0.45, (-50, 0, 0)), (1.8, (-50, 0, 0)), (2.2, Z)],
        "Model/LegL": [(0, Z), (0.45, (-16, 0, -4)), (1.8, (-16, 0, -4)), (2.2, Z)],
        "Model/LegR": [(0, Z), (0.45, (18, 0, 4)), (1.8, (18, 0, 4)), (2.2, Z)],
        "Model/LegL/Shin": [(0, Z), (0.45, (16, 0, 0)), (1.8, (16, 0, 0)), (2.2, Z)],
        "Model/LegR/Shin": [(0, Z), (0.45, (8, 0, 0)), (1.8, (8, 0, 0)), (2.2, Z)],
        "Model/Tail": [(0, Z), (0.3, (15, 0, 0)), (1.1, (10, 12, 0)), (1.7, (10, -12, 0)),
                       (2.2, Z)],
        "Model/Tail/Tail2": [(0, Z), (0.3, (6, 0, 0)), (1.2, (4, 14, 0)), (1.8, (4, -14, 0)),
                             (2.2, Z)],
        "Model/Tail/Tail2/Tail3": [(0, Z), (1.3, (0, 16, 0)), (1.9, (0, -12, 0)), (2.2, Z)]},
        [(0.0, "FireEffectDeActive"), (0.4, "fireON"), (1.8, "FireOff"), (2.1, "AllowBtnUse")]),
    # Brace wide, draw the head back while the back plates flare, then hold the beam level from
    # the open jaws with the whole body trembling; the hit box is live a little after the ray
    # shows.
    hero("Beam", 2.0, False, {
        "Model/Head": [(0, Z), (0.25, (-18, 0, 0)), (0.33, (5, 0, 0))] +
                      [(0.45 + 0.1 * i, (5, 1.2 * (-1) ** i, 0)) for i in range(11)] +
                      [(1.6, (5, 0, 0)), (2.0, Z)],
        "Model/Head/Jaw": [(0, Z), (0.25, (8, 0, 0)), (0.32, (42, 0, 0)), (1.6, (42, 0, 0)),
                           (1.8, (6, 0, 0)), (2.0, Z)],
        "Model.euler": [(0, Z), (0.25, (-10, 0, 0)), (0.35, (-6, 0, 0)), (1.6, (-6, 0, 0)),
                        (2.0, Z)],
        "Model.position": [(0, Z), (0.3, (0, -0.08, -0.05)), (1.6, (0, -0.08, -0.1)),
                           (2.0, Z)],
        "Model/LegL": [(0, Z), (0.3, (-16, 0, -8)), (1.6, (-16, 0, -8)), (2.0, Z)],
        "Model/LegR": [(0, Z), (0.3, (20, 0, 8)), (1.6, (20, 0, 8)), (2.0, Z)],
        "Model/LegL/Shin": [(0, Z), (0.3, (14, 0, 0)), (1.6, (14, 0, 0)), (2.0, Z)],
        "Model/LegR/Shin": [(0, Z), (0.3, (10, 0, 0)), (1.6, (10, 0, 0)), (2.0, Z)],
        "Model/ArmL": [(0, Z), (0.3, (-45, 0, -40)), (1.6, (-45, 0, -40)), (2.0, Z)],
        "Model/ArmR": [(0, Z), (0.3, (-45, 0, 40)), (1.6, (-45, 0, 40)), (2.0, Z)],
        "Model/ArmL/Forearm": [(0, Z), (0.3, (-70, 0, 0)), (1.6, (-70, 0, 0)), (2.0, Z)],
        "Model/ArmR/Forearm": [(0, Z), (0.3, (-70, 0, 0)), (1.6, (-70, 0, 0)), (2.0, Z)],
        "Model/Tail": [(0, Z), (0.3, (18, 0, 0)), (1.6, (18, 0, 0)), (2.0, Z)],
        "Model/Tail/Tail2": [(0, Z), (0.3, (10, 0, 0))] +
                            [(0.4 + 0.12 * i, (10, 2.5 * (-1) ** i, 0)) for i in range(10)] +
                            [(1.6, (10, 0, 0)), (2.0, Z)],
        "Model/Tail/Tail2/Tail3": [(0, Z), (0.3, (10, 0, 0)), (1.6, (10, 0, 0)), (2.0, Z)],
        "Model/Glow.scale": [(0, Z), (0.28, (1.1, 1.1, 1.1)), (0.36, (0.95, 0.95, 0.95))] +
                            [(0.5 + 0.12 * i, (1.0 + 0.06 * (-1) ** i,) * 3) for i in range(9)] +
                            [(1.6, (1, 1, 1)), (1.8, Z)]},
        [(0.3, "FireEffectActive"), (0.38, "laserboxon"), (1.6, "FireEffectDeActive"),
         (1.9, "AllowBtnUse")]),
    # Stagger back roaring at the sky, the knees give and it topples onto its side; it holds
    # the last pose. An attack cut short by the death never reaches its own off events, so its
    # hit volumes and effects go off here.
    hero("Death", 2.0, False, {
        "Model.position": [(0, Z), (0.5, (0, 0.05, -0.25)), (0.9, (0, 0.0, -0.3)),
                           (1.3, (0, 0.55, -0.3)), (1.45, (0, 0.62, -0.3)),
                           (2.0, (0, 0.55, -0.3))],
        "Model.euler": [(0, Z), (0.5, (-15, 0, 5)), (0.9, (-5, 0, 30)), (1.3, (0, 0, 88)),
                        (1.45, (0, 0, 84)), (2.0, (0, 0, 88))],
        "Model/Head": [(0, Z), (0.5, (-40, 0, 0)), (0.9, (-20, 0, 0)), (1.3, (15, 0, 0)),
                       (2.0, (20, 0, 0))],
        "Model/Head/Jaw": [(0, Z), (0.35, (45, 0, 0)), (0.9, (38, 0, 0)), (1.3, (15, 0, 0)),
                           (2.0, (20, 0, 0))],
        "Model/ArmL": [(0, Z), (0.5, (-90, 0, -20)), (1.3, (-20, 0, -40)), (2.0, (-20, 0, -40))],
        "Model/ArmR": [(0, Z), (0.5, (-90, 0, 20)), (1.3, (-60, 0, 8)), (2.0, (-60, 0, 8))],
        "Model/ArmL/Forearm": [(0, Z), (0.5, (-40, 0, 0)), (1.3, (-10, 0, 0)),
                               (2.0, (-10, 0, 0))],
        "Model/ArmR/Forearm": [(0, Z), (0.5, (-40, 0, 0)), (1.3, (-30, 0, 0)),
                               (2.0, (-30, 0, 0))],
        "Model/LegL": [(0, Z), (0.9, (-10, 0, 0)), (1.3, (-30, 0, 0)), (2.0, (-30, 0, 0))],
        "Model/LegR": [(0, Z), (0.9, (10, 0, 0)), (1.3, (-10, 0, 0)), (2.0, (-10, 0, 0))],
        "Model/LegL/Shin": [(0, Z), (0.9, (20, 0, 0)), (1.3, (30, 0, 0)), (2.0, (30, 0, 0))],
        "Model/LegR/Shin": [(0, Z), (0.9, (40, 0, 0)), (1.3, (20, 0, 0)), (2.0, (20, 0, 0))],
        "Model/Tail": [(0, Z), (0.5, (-10, 0, 0)), (1.3, (0, 40, 0)), (2.0, (0, 40, 0))],
        "Model/Tail/Tail2": [(0, Z), (1.3, (0, 20, 0)), (2.0, (0, 20, 0))],
        "Model/Tail/Tail2/Tail3": [(0, Z), (1.4, (0, 15, 0)), (2.0, (0, 15, 0))]},
        [(0.0, "PunchOf"), (0.0, "FireOff"), (0.0, "FireEffectDeActive"), (0.0, "JumpVolumeOff"),
         (0.3, "SoundDeath")]),
]

P = lambda n, t, d=None: {"name": n, "type": t, **({} if d is None else {"default": d})}
cond = lambda p, m, th=None: {"parameter": p, "mode": m, **({} if th is None else {"threshold": th})}
ground = ["Idle", "Walk", "Run"]
transitions = [{"from": "any", "to": "Death", "duration": 0.2,
                "conditions": [cond("Deathtig", "if")]}]
walk_at, run_at = 0.5, 7.0
transitions += [
    {"from": "Idle", "to": "Walk", "duration": 0.15, "conditions": [cond("Speed", "greater", walk_at)]},
    {"from": "Walk", "to": "Idle", "duration": 0.2, "conditions": [cond("Speed", "less", walk_at)]},
    {"from": "Walk", "to": "Run", "duration": 0.15, "conditions": [cond("Speed", "greater", run_at)]},
    {"from": "Run", "to": "Walk", "duration": 0.2, "conditions": [cond("Speed", "less", run_at)]},
]
attacks = [("MeleAttack", "Punch"), ("JumpAttack", "JumpAttack"), ("FireAttack", "Fire"),
           ("BeamAttack", "Beam")]
for g in ground:
    for param, state in attacks:
        transitions.append({"from": g, "to": state, "duration": 0.08,
                            "conditions": [cond(param, "if")]})
# The fire breath may start while the beam plays.
transitions.append({"from": "Beam", "to": "Fire", "duration": 0.1,
                    "conditions": [cond("FireAttack", "if")]})
for _, state in attacks:
    transitions.append({"from": state, "to": "Idle", "exitTime": 1.0, "duration": 0.15})
for g in ground:
    transitions.append({"from": g, "to": "Jump", "duration": 0.1, "conditions": [cond("Jump", "if")]})
    transitions.append({"from": g, "to": "Fall", "duration": 0.2,
                        "conditions": [cond("FreeFall", "if")]})
transitions += [
    {"from": "Jump", "to": "Fall", "duration": 0.2, "conditions": [cond("FreeFall", "if")]},
    {"from": "Jump", "to": "Idle", "duration": 0.15,
     "conditions": [cond("Grounded", "if"), cond("Jump", "ifnot")]},
    {"from": "Fall", "to": "Idle", "duration": 0.15, "conditions": [cond("Grounded", "if")]},
]
player = {
    "name": "PlayerMonster",
    "parameters": [P("Speed", "float"), P("Grounded", "bool", True), P("Jump", "bool"),
                   P("FreeFall", "bool"), P("MotionSpeed", "float", 1.0),
                   P("MeleAttack", "bool"), P("JumpAttack", "bool"), P("BeamAttack", "bool"),
                   P("FireAttack", "bool"), P("Deathtig", "trigger")],
    "default": "Idle",
    "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"},
               {"name": "Run", "clip": "Run"}, {"name": "Jump", "clip": "Jump", "loop": False},
               {"name": "Fall", "clip": "Fall", "loop": False},
               {"name": "Punch", "clip": "Punch"}, {"name": "JumpAttack", "clip": "JumpAttack"},
               {"name": "Fire", "clip": "Fire"}, {"name": "Beam", "clip": "Beam"},
               {"name": "Death", "clip": "Death"}],
    "transitions": transitions,
}


def cooldown(name, event, length=3.0):
    return {"name": name, "length": length, "loop": False,
            "tracks": [{"property": "fill", "keys": [[0, 1], [length, 0]]}],
            "events": [{"time": length, "op": event}]}


def cooldown_controller(name, clip_name):
    # "play" restarts the cooldown even while one runs: the attack starts a fresh one.
    return {"name": name, "parameters": [P("play", "trigger")], "default": "Ready",
            "states": [{"name": "Ready", "clip": "CooldownDone"},
                       {"name": "Cooling", "clip": clip_name}],
            "transitions": [{"from": "any", "to": "Cooling", "toSelf": True,
                             "conditions": [cond("play", "if")]},
                            {"from": "Cooling", "to": "Ready", "exitTime": 1.0}]}


def ready_controller(name, param):
    return {"name": name, "parameters": [P(param, "bool")], "default": "NotReady",
            "states": [{"name": "NotReady", "clip": "ButtonNotReady"},
                       {"name": "Ready", "clip": "ButtonReady"}],
            "transitions": [{"from": "NotReady", "to": "Ready", "duration": 0.15,
                             "conditions": [cond(param, "if")]},
                            {"from": "Ready", "to": "NotReady",
                             "conditions": [cond(param, "ifnot")]}]}


buttons = {
    "clips": [
        cooldown("JumpCooldown", "jumpInteract"),
        cooldown("FireCooldown", "allowToplayAnimation"),
        {"name": "CooldownDone", "length": 0.5, "loop": True,
         "tracks": [{"property": "fill", "interpolation": "constant", "keys": [[0, 0]]}]},
        # The ready look: the button's glow ring shows and breathes.
        {"name": "ButtonReady", "length": 1.2, "loop": True,
         "tracks": [{"path": "Glow", "property": "scale", "interpolation": "smooth",
                     "keys": [[0, 1, 1, 1], [0.6, 1.12, 1.12, 1], [1.2, 1, 1, 1]]}]},
        {"name": "ButtonNotReady", "length": 0.5, "loop": True,
         "tracks": [{"path": "Glow", "property": "scale", "interpolation": "constant",
                     "keys": [[0, 0, 0, 1]]}]},
    ],
    "controllers": [cooldown_controller("JumpCooldown", "JumpCooldown"),
                    cooldown_controller("FireCooldown", "FireCooldown"),
                    ready_controller("JumpButtonReady", "isActive"),
                    ready_controller("FireButtonReady", "btnActive")],
}


def write(name, doc, one_key_a_line=False):
    text = json.dumps(doc, indent=1)
    if one_key_a_line:
        # [t, x, y, z] on a line of its own reads far better than five lines.
        text = re.sub(r"\[\s+(-?[\d.]+),\s+(-?[\d.]+),\s+(-?[\d.]+),\s+(-?[\d.]+)\s+\]",
                      r"[\1, \2, \3, \4]", text)
    with open(os.path.join(ROOT, name), "w") as f:
        f.write(text + "\n")


write("player.json", {"clips": clips, "controllers": [player]}, one_key_a_line=True)
write("buttons.json", buttons)

# The test enemy: the same parts as the player's model, so the clip recipe is shared.
enemy_clips = [
    clip("EnemyIdle", 1.6, True, {
        "Model.position": [(0, (0, 0, 0)), (0.8, (0, 0.04, 0)), (1.6, (0, 0, 0))],
        "Model/Head": [(0, (0, -10, 0)), (0.8, (0, 10, 0)), (1.6, (0, -10, 0))],
        "Model/Tail": swing(1.6, 10, 1, axis=1)}),
    gait("EnemyWalk", 0.8, 32, 24, 0.06, []),
    clip("EnemyBite", 0.9, False, {
        "Model.euler": [(0, (0, 0, 0)), (0.3, (-12, 0, 0)), (0.45, (22, 0, 0)), (0.9, (0, 0, 0))],
        "Model/Head": [(0, (0, 0, 0)), (0.3, (-30, 0, 0)), (0.45, (25, 0, 0)), (0.9, (0, 0, 0))]}),
    clip("EnemySlam", 1.3, False, {
        "Model/ArmL": [(0, (0, 0, 0)), (0.5, (-170, 0, 0)), (0.7, (-40, 0, 0)), (1.3, (0, 0, 0))],
        "Model/ArmR": [(0, (0, 0, 0)), (0.5, (-170, 0, 0)), (0.7, (-40, 0, 0)), (1.3, (0, 0, 0))],
        "Model.euler": [(0, (0, 0, 0)), (0.5, (-10, 0, 0)), (0.7, (18, 0, 0)), (1.3, (0, 0, 0))]}),
    clip("EnemyHit", 0.3, False, {
        "Model.euler": [(0, (0, 0, 0)), (0.1, (-15, 0, 0)), (0.3, (0, 0, 0))],
        "Model/Head": [(0, (0, 0, 0)), (0.1, (-25, 0, 0)), (0.3, (0, 0, 0))]}),
    clip("EnemyDeath", 1.5, False, {
        "Model.position": [(0, (0, 0, 0)), (1.0, (0, 0.35, 0)), (1.5, (0, 0.35, 0))],
        "Model.euler": [(0, (0, 0, 0)), (0.3, (-20, 0, 0)), (1.0, (-88, 0, 0)), (1.5, (-88, 0, 0))],
        "Model/ArmL": [(0, (0, 0, 0)), (1.0, (-120, 0, 0)), (1.5, (-120, 0, 0))],
        "Model/ArmR": [(0, (0, 0, 0)), (1.0, (-120, 0, 0)), (1.5, (-120, 0, 0))]}),
]
enemy = {
    "name": "TestEnemy",
    "parameters": [P("Speed", "float")],
    "default": "Idle",
    "states": [{"name": "Idle", "clip": "EnemyIdle"}, {"name": "Walk", "clip": "EnemyWalk"},
               {"name": "Bite", "clip": "EnemyBite"}, {"name": "Slam", "clip": "EnemySlam"},
               {"name": "Hit", "clip": "EnemyHit"}, {"name": "Death", "clip": "EnemyDeath"}],
    "transitions": [
        {"from": "Idle", "to": "Walk", "duration": 0.15, "conditions": [cond("Speed", "greater", 0.2)]},
        {"from": "Walk", "to": "Idle", "duration": 0.2, "conditions": [cond("Speed", "less", 0.2)]},
        {"from": "Bite", "to": "Idle", "exitTime": 1.0, "duration": 0.1},
        {"from": "Slam", "to": "Idle", "exitTime": 1.0, "duration": 0.1},
        {"from": "Hit", "to": "Idle", "exitTime": 1.0, "duration": 0.1}],
}
write("test_enemy.json", {"clips": enemy_clips, "controllers": [enemy]})
