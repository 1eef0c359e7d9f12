#include "app/HitStep.h"

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ai/NpcAi.h"

namespace {

using nlohmann::json;

// What a hit volume passes: the player as the source, no attacker, its ragdoll push, no
// critical hit.
constexpr int kRagdollForce = 100;

std::string Check(const json& value) {
  if (!value.is_object()) return "needs an object with path and amount";
  if (!value.contains("path") || !value["path"].is_string()) return "path: needs a string";
  if (!value.contains("amount") || !value["amount"].is_number()) return "amount: needs a number";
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
