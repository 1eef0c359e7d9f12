// Builds the player's monster: a model of procedural parts with its animator, the character
// collider, the input state, the movement controller, the camera target, and its combat:
// the combat controller, the health, the four hit volumes and the attack effects.
#pragma once

struct Content;
namespace eng {
class GameObject;
}

// Returns the root ("Player", tag "Player"); its child "CameraTarget" is what the rig follows.
eng::GameObject& BuildPlayerMonster(const Content& content);
