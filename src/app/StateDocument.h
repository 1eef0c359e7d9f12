// The state document: a JSON snapshot of the running game (scene, time, preferences, shared
// statics and every object with what it shows) that acceptance checks and bug reports read.
#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

#include <functional>

namespace eng {
class GameObject;
}

nlohmann::json StateDocument(eng::Engine& engine);

// Capabilities add what their components show (an animator's parameters, the player's speed)
// to an object's entry; called for every object, after the built-in fields.
using StateDescriber = std::function<void(eng::GameObject&, nlohmann::json& entry)>;
void AddStateDescriber(StateDescriber describer);
