// The state document: a JSON snapshot of the running game (scene, time, preferences, shared
// statics and every object with what it shows) that acceptance checks and bug reports read.
// What an object shows beyond its path, flags and position comes from its components' own
// Describe hooks, so a new component describes itself without touching the driver.
#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

nlohmann::json StateDocument(eng::Engine& engine);
