// The scenario step that plays the player's controls ({"input": {"move": [x, y], ...}}) and the
// player's entry in the state document (position, rotation, speed, Grounded).
#pragma once

#include <nlohmann/json.hpp>

#include "app/StepRegistry.h"

namespace eng {
class GameObject;
}

// Writes the given fields of the player's input state as the controls would; fields not named
// keep their values. Needs the object tagged "Player" with a PlayerInputState.
ExtraStep PlayerInputStep();
// Adds entry["player"] to the object that carries the ThirdPersonController.
void DescribePlayer(eng::GameObject& object, nlohmann::json& entry);
