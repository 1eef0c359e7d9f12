#!/usr/bin/env python3
"""Writes data/anim/player.json and data/anim/buttons.json: the player monster's clips and
animator controller, and the attack buttons' cooldown and ready animations.

Every player clip keys the same parts (the model's position and tilt, both legs, both arms, the
tail and the head), so a clip that follows another never inherits a stray pose: the animator
writes only what a clip keys. Run it again after changing a recipe; the output is stable."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "anim")
PARTS = ["Model/LegL", "Model/LegR", "Model/ArmL", "Model/ArmR", "Model/Tail", "Model/Head"]


def r(x):
    return round(x, 4)


def keys(pairs):
    return [[r(t)] + [r(c) for c in v] for t, v in pairs]


def clip(name, length, loop, poses, events=(), interpolation="smooth"):
    """poses: part -> [(t, (x, y, z))]; unkeyed parts hold their rest pose."""
    tracks = []
    model_pos = poses.get("Model.position", [(0, (0, 0, 0))])
    model_rot = poses.get("Model.euler", [(0, (0, 0, 0))])
    tracks.append({"path": "Model", "property": "position", "interpolation": interpolation,
                   "keys": keys(model_pos)})
    tracks.append({"path": "Model", "property": "euler", "interpolation": interpolation,
                   "keys": keys(model_rot)})
    for part in PARTS:
        tracks.append({"path": part, "property": "euler", "interpolation": interpolation,
                       "keys": keys(poses.get(part, [(0, (0, 0, 0))]))})
    out = {"name": name, "length": length, "loop": loop, "tracks": tracks}
    if events:
        out["events"] = [{"time": r(t), "op": op} for t, op in events]
    return out


def swing(length, degrees, phase, axis=0):
    a = degrees * phase
    v = lambda x: tuple(x if i == axis else 0 for i in range(3))
    return [(0, v(a)), (length * 0.5, v(-a)), (length, v(a))]


def gait(name, length, legs, arms, bob, events):
    return clip(name, length, True, {
        "Model/LegL": swing(length, legs, 1), "Model/LegR": swing(length, legs, -1),
        "Model/ArmL": swing(length, arms, -1), "Model/ArmR": swing(length, arms, 1),
        "Model/Tail": swing(length, 12, 1, axis=1),
        "Model/Head": swing(length, 3, 1, axis=0),
        "Model.position": [(0, (0, 0, 0)), (length * 0.25, (0, bob, 0)), (length * 0.5, (0, 0, 0)),
                           (length * 0.75, (0, bob, 0)), (length, (0, 0, 0))],
    }, events)


def pose(name, length, legs, arms):
    hold = lambda d: [(0, (0, 0, 0)), (length, (d, 0, 0))]
    return clip(name, length, False, {
        "Model/LegL": hold(legs), "Model/LegR": hold(legs),
        "Model/ArmL": hold(arms), "Model/ArmR": hold(arms)})


def feet(length):
    # A foot lands where its leg swings through the vertical: a quarter and three quarters in.
    return [(length * 0.25, "FootsDust1"), (length * 0.25 + 0.1, "FootsDust1off"),
            (length * 0.75, "FootDust2"), (length * 0.75 + 0.1, "FootDust2off")]


clips = [
    clip("Idle", 2.0, True, {
        "Model.position": [(0, (0, 0, 0)), (1, (0, 0.03, 0)), (2, (0, 0, 0))],
        "Model/Tail": swing(2.0, 6, 1),
        "Model/Head": [(0, (0, 0, 0)), (1, (-4, 0, 0)), (2, (0, 0, 0))]}),
    gait("Walk", 1.0, 28, 16, 0.05, feet(1.0)),
    gait("Run", 0.6, 45, 35, 0.1, [(0.15, "FootsDust1"), (0.2, "FootsDust1off"),
                                   (0.45, "FootDust2"), (0.5, "FootDust2off")]),
    pose("Jump", 0.25, -35, -70),
    pose("Fall", 0.3, 12, -100),
    # Wind up, strike with the right fist, recover. The capsule is live through the strike.
    clip("Punch", 0.9, False, {
        "Model/ArmR": [(0, (0, 0, 0)), (0.22, (45, 0, 0)), (0.38, (-105, 0, 0)),
                       (0.6, (-95, 0, 0)), (0.9, (0, 0, 0))],
        "Model/ArmL": [(0, (0, 0, 0)), (0.22, (-30, 0, 0)), (0.38, (20, 0, 0)), (0.9, (0, 0, 0))],
        "Model.euler": [(0, (0, 0, 0)), (0.22, (0, 20, 0)), (0.38, (8, -25, 0)),
                        (0.6, (5, -20, 0)), (0.9, (0, 0, 0))],
        "Model/LegL": [(0, (0, 0, 0)), (0.38, (-20, 0, 0)), (0.9, (0, 0, 0))],
        "Model/LegR": [(0, (0, 0, 0)), (0.38, (15, 0, 0)), (0.9, (0, 0, 0))]},
        [(0.34, "PunchOn"), (0.62, "PunchOf"), (0.85, "AllowBtnUse")]),
    # Crouch, leap high, slam down: the cracks and the jump volume come with the landing.
    clip("JumpAttack", 1.5, False, {
        "Model.position": [(0, (0, 0, 0)), (0.3, (0, -0.25, 0)), (0.55, (0, 2.2, 0.6)),
                           (0.7, (0, 2.6, 0.9)), (0.85, (0, 0, 1.0)), (0.95, (0, -0.15, 1.0)),
                           (1.5, (0, 0, 0))],
        "Model.euler": [(0, (0, 0, 0)), (0.3, (12, 0, 0)), (0.6, (-15, 0, 0)), (0.85, (20, 0, 0)),
                        (1.5, (0, 0, 0))],
        "Model/LegL": [(0, (0, 0, 0)), (0.3, (35, 0, 0)), (0.6, (-40, 0, 0)), (0.85, (10, 0, 0)),
                       (1.5, (0, 0, 0))],
        "Model/LegR": [(0, (0, 0, 0)), (0.3, (35, 0, 0)), (0.6, (-40, 0, 0)), (0.85, (10, 0, 0)),
                       (1.5, (0, 0, 0))],
        "Model/ArmL": [(0, (0, 0, 0)), (0.3, (30, 0, 0)), (0.65, (-160, 0, 0)),
                       (0.85, (-40, 0, 0)), (1.5, (0, 0, 0))],
        "Model/ArmR": [(0, (0, 0, 0)), (0.3, (30, 0, 0)), (0.65, (-160, 0, 0)),
                       (0.85, (-40, 0, 0)), (1.5, (0, 0, 0))],
        "Model/Tail": [(0, (0, 0, 0)), (0.6, (-25, 0, 0)), (0.9, (20, 0, 0)), (1.5, (0, 0, 0))]},
        [(0.78, "JumpVolumeOn"), (0.85, "GenerateCracks"), (1.0, "JumpVolumeOff"),
         (1.4, "AllowBtnUse")]),
    # Rear back, then breathe fire forward and low. A beam still on when the fire starts ends.
    clip("Fire", 2.2, False, {
        "Model/Head": [(0, (0, 0, 0)), (0.3, (-30, 0, 0)), (0.45, (15, 0, 0)), (1.1, (18, -12, 0)),
                       (1.7, (18, 12, 0)), (2.2, (0, 0, 0))],
        "Model.euler": [(0, (0, 0, 0)), (0.3, (-10, 0, 0)), (0.45, (8, 0, 0)), (1.8, (8, 0, 0)),
                        (2.2, (0, 0, 0))],
        "Model/ArmL": [(0, (0, 0, 0)), (0.45, (-30, 0, -20)), (1.8, (-30, 0, -20)), (2.2, (0, 0, 0))],
        "Model/ArmR": [(0, (0, 0, 0)), (0.45, (-30, 0, 20)), (1.8, (-30, 0, 20)), (2.2, (0, 0, 0))],
        "Model/Tail": swing(2.2, 15, 1, axis=1)},
        [(0.0, "FireEffectDeActive"), (0.4, "fireON"), (1.8, "FireOff"), (2.1, "AllowBtnUse")]),
    # Brace and fire the beam from the mouth; the hit box is live a little after the ray shows.
    clip("Beam", 2.0, False, {
        "Model/Head": [(0, (0, 0, 0)), (0.25, (-15, 0, 0)), (0.35, (5, 0, 0)), (1.6, (5, 0, 0)),
                       (2.0, (0, 0, 0))],
        "Model.euler": [(0, (0, 0, 0)), (0.35, (-6, 0, 0)), (1.6, (-6, 0, 0)), (2.0, (0, 0, 0))],
        "Model/LegL": [(0, (0, 0, 0)), (0.3, (-18, 0, 0)), (1.6, (-18, 0, 0)), (2.0, (0, 0, 0))],
        "Model/LegR": [(0, (0, 0, 0)), (0.3, (20, 0, 0)), (1.6, (20, 0, 0)), (2.0, (0, 0, 0))],
        "Model/ArmL": [(0, (0, 0, 0)), (0.3, (-50, 0, -35)), (1.6, (-50, 0, -35)), (2.0, (0, 0, 0))],
        "Model/ArmR": [(0, (0, 0, 0)), (0.3, (-50, 0, 35)), (1.6, (-50, 0, 35)), (2.0, (0, 0, 0))]},
        [(0.3, "FireEffectActive"), (0.38, "laserboxon"), (1.6, "FireEffectDeActive"),
         (1.9, "AllowBtnUse")]),
    # Stagger and topple onto the side; it holds the last pose. An attack cut short by the death
    # never reaches its own off events, so its hit volumes and effects go off here.
    clip("Death", 2.0, False, {
        "Model.position": [(0, (0, 0, 0)), (0.5, (0, 0.1, -0.2)), (1.3, (0, 0.45, -0.3)),
                           (2.0, (0, 0.45, -0.3))],
        "Model.euler": [(0, (0, 0, 0)), (0.5, (-15, 0, 5)), (1.3, (0, 0, 88)), (2.0, (0, 0, 88))],
        "Model/ArmL": [(0, (0, 0, 0)), (0.5, (-90, 0, 0)), (1.3, (-20, 0, -40)),
                       (2.0, (-20, 0, -40))],
        "Model/ArmR": [(0, (0, 0, 0)), (0.5, (-90, 0, 0)), (1.3, (-20, 0, 40)), (2.0, (-20, 0, 40))],
        "Model/LegL": [(0, (0, 0, 0)), (1.3, (-30, 0, 0)), (2.0, (-30, 0, 0))],
        "Model/Head": [(0, (0, 0, 0)), (0.5, (-35, 0, 0)), (1.3, (20, 0, 0)), (2.0, (20, 0, 0))],
        "Model/Tail": [(0, (0, 0, 0)), (1.3, (0, 40, 0)), (2.0, (0, 40, 0))]},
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


def write(name, doc):
    with open(os.path.join(ROOT, name), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


write("player.json", {"clips": clips, "controllers": [player]})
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
