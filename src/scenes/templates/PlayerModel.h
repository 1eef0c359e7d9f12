// The player's monster as drawn: an upright kaiju of procedural parts with three rows of glowing
// back plates, a heavy tail, clawed arms and legs, and a head whose jaw opens on the "Mouth".
#pragma once

struct WorldContent;
namespace eng {
class GameObject;
}

// Builds "Model" under `player` and returns it. The pivots the clips of data/anim/player.json
// move ("Head", "Head/Jaw", "ArmL/Forearm", "LegL/Shin", "Tail/Tail2/Tail3", ...) all rest at
// the identity rotation; "Head/Mouth" is where the fire and the beam leave the head, along its
// +Z.
eng::GameObject& BuildPlayerModel(eng::GameObject& player, const WorldContent& w);
