#include "app/HitStep.h"

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ai/NpcAi.h"

namespace {

using nlohmann::json;

// What a hit volume passes: the player as the source, no attacker, its ragdoll push, no
// critical hit.
constexpr int kRagdollForce = 100;
constexpr double kMaxAmount = 1e6;

std::string Check(const json& value) {
  if (!value.is_object()) return "needs an object with path and amount";
  if (!value.contains("path") || !value["path"].is_string()) return "path: needs a string";
  // Health is a float: an amount beyond it left the enemy's health infinite or NaN.
  if (!value.contains("amount") || !value["amount"].is_number() ||
      !(std::fabs(value["amount"].get<double>()) <= kMaxAmount))
    return "amount: needs a number from -1000000 to 1000000";
  return "";
}

bool Run(StepContext& context, const json& value) {
  const std::string path = value["path"].get<std::string>();
  eng::GameObject* o = context.FindActive(path);
  if (!o) return false;
  auto* ai = o->GetComponent<eng::NpcAi>();
  if (!ai) return context.fail(path + " has no NpcAi");
  ai->Damage(value["amount"].get<float>(), eng::AiTargetType::Player, nullptr, kRagdollForce,
             false);
  return true;
}

}  // namespace

StepKind HitStep() {
  return StepKind{"hit", TextCheck(Check), Run};
}
