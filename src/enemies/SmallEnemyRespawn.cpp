#include "enemies/SmallEnemyRespawn.h"

#include <vector>

#include "enemies/Rex.h"
#include "enemies/RexRagdollControl.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "play/Spwaningobject.h"

namespace small_enemy {

eng::GameObject* NextHidden() {
  Spwaningobject* spawner = Spwaningobject::instance();
  return spawner ? spawner->RespwanObj() : nullptr;
}

void BringBack(eng::GameObject& enemy) {
  if (Spwaningobject* spawner = Spwaningobject::instance()) {
    const auto& points = spawner->Spwan.RandomPostions;
    if (!points.empty()) {
      const int i = eng::Random::Range(0, static_cast<int>(points.size()));
      if (eng::GameObject* point = points[static_cast<size_t>(i)].Get())
        enemy.transform().SetPosition(point->transform().position());
    }
  }
  // The enemy that comes back need not be the one whose timer fired: its own bar was hidden at
  // its death and must be reset here, or it returns with a stale, hidden bar.
  enemy.ForEachComponentInChildren<Rex>([](Rex& rex) { rex.ResetBar(); }, true);
  bool ragdoll = false;
  enemy.ForEachComponentInChildren<RexRagdollControl>(
      [&ragdoll](RexRagdollControl& r) {
        r.ResetBar();
        ragdoll = true;
      },
      true);
  const auto& children = enemy.transform().children();
  if (ragdoll && children.size() >= 2) {
    children[0]->gameObject().SetActive(true);
    children[1]->gameObject().SetActive(false);
  }
  enemy.SetActive(true);
}

}  // namespace small_enemy
