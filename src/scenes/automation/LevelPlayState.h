// What level play adds to the state document: the spawner's pool (each enemy's path and active
// flag) and the gameplay manager's level, target and win state, on those objects' entries.
#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class GameObject;
}

void DescribeLevelPlay(eng::GameObject& object, nlohmann::json& entry);
