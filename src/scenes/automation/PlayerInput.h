// What the automation driver may do with the player monster: write its input state as the
// on-screen controls would. Kept with the scenes so the driver in src/app reaches the combat
// code only through here.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}  // namespace eng

// What is wrong with an input value ({"move": [x, y], "look": [x, y], "jump": true, ...}), or
// an empty string.
std::string CheckPlayerInput(const nlohmann::json& value);
// Writes the given fields of the player's input state; fields not named keep their values.
// False when no active object tagged "Player" has a PlayerInputState. The value must have
// passed CheckPlayerInput.
bool WritePlayerInput(eng::Engine& engine, const nlohmann::json& value);
