// The player monster's fight: the combat controller and health on the player object, the four
// hit volumes, the punch impact, the beam's ray, the fire and the foot dust. The HUD builder
// fills in the controller's panels, buttons and bars, and binds the health's notifications.
#pragma once

struct Content;
namespace eng {
class GameObject;
}

// `player` is the root BuildPlayerMonster made, with its "Model" parts already in place.
void BuildPlayerCombat(eng::GameObject& player, const Content& content);
