// Builds the player's monster: a model of procedural parts with its animator, the character
// collider, the input state, the movement controller and the camera target.
#pragma once

struct WorldContent;
namespace eng {
class GameObject;
}

// Returns the root ("Player", tag "Player"); its child "CameraTarget" is what the rig follows.
eng::GameObject& BuildPlayerMonster(const WorldContent& world);
