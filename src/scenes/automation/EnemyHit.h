// What the automation driver may do to an enemy: hurt it as the player's hit volumes do, through
// the combat's own damage call, so a scenario's hit and a landed punch cannot drift apart.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class GameObject;
}  // namespace eng

// What is wrong with a hit value ({"path": P, "amount": A}), or an empty string.
std::string CheckEnemyHit(const nlohmann::json& value);
// Deals the value's amount to the enemy AI on `enemy`; false when it carries none. The value
// must have passed CheckEnemyHit.
bool HitEnemy(eng::GameObject& enemy, const nlohmann::json& value);
