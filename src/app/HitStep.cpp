/*
 * Applies a hit to the active object at the step's path, without running a frame afterwards.
 */
#include "app/HitStep.h"

#include <string>

#include "platform/GameObject.h"
#include "scenes/automation/EnemyHit.h"

StepKind HitStep() {
  return StepKind{"hit", TextCheck(CheckEnemyHit),
                  [](StepContext& context, const nlohmann::json& value) {
                    const std::string path = value["path"].get<std::string>();
                    eng::GameObject* o = context.FindActive(path);
                    // Gives no reason itself; Driver::Run supplies a general one if none was
                    // recorded.
                    if (!o) return false;
                    if (HitEnemy(*o, value)) return true;
                    return context.fail(path + " has no NpcAi");
                  }};
}
