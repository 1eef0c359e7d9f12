/*
 * Splits a hit into a check and an action: CheckEnemyHit returns the first fault it finds as text,
 * and HitEnemy then reads the amount without testing it again.
 */
#include "scenes/automation/EnemyHit.h"

#include <cmath>

#include "combat/HitVolume.h"
#include "platform/GameObject.h"
#include "platform/ai/NpcAi.h"

namespace {

constexpr double kMaxAmount = 1e6;

}  // namespace

std::string CheckEnemyHit(const nlohmann::json& value) {
  if (!value.is_object()) return "needs an object with path and amount";
  // contains comes before the lookup because operator[] on a const json must not be given a
  // missing key.
  if (!value.contains("path") || !value["path"].is_string()) return "path: needs a string";
  // Health is a float: an amount beyond it left the enemy's health infinite or NaN.
  if (!value.contains("amount") || !value["amount"].is_number() ||
      !(std::fabs(value["amount"].get<double>()) <= kMaxAmount))
    return "amount: needs a number from -1000000 to 1000000";
  return "";
}

bool HitEnemy(eng::GameObject& enemy, const nlohmann::json& value) {
  auto* ai = enemy.GetComponent<eng::NpcAi>();
  if (!ai) return false;
  hit_volume::DealDamage(*ai, value["amount"].get<float>());
  return true;
}
