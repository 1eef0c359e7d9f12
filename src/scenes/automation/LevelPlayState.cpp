/*
 * Adds play state to an object's JSON entry according to the components it carries: a spawner
 * gives "pool", a manager gives "gameplay", and an object with neither leaves the entry untouched.
 */
#include "scenes/automation/LevelPlayState.h"

#include "platform/GameObject.h"
#include "play/GameplayManager.h"
#include "play/Spwaningobject.h"

using nlohmann::json;

void DescribeLevelPlay(eng::GameObject& object, json& entry) {
  if (auto* spawner = object.GetComponent<Spwaningobject>()) {
    // Starts as an explicit array, so a spawner with an empty pool still reports [] and not null.
    json pool = json::array();
    for (const auto& enemy : spawner->pool()) {
      eng::GameObject* o = enemy.Get();
      // A destroyed entry stays in the list; it shows as a null path so a report sees the hole.
      pool.push_back(
          {{"path", o ? json(o->Path()) : json(nullptr)}, {"active", o && o->activeInHierarchy()}});
    }
    entry["pool"] = std::move(pool);
  }
  if (auto* manager = object.GetComponent<GameplayManager>()) {
    entry["gameplay"] = {{"level", manager->CurrentLevelIndex()},
                         {"target", manager->CurrentLevel().EnimesAmount},
                         {"WinCondition", GameplayManager::WinCondition},
                         {"winPending", manager->winPending()},
                         {"levelComplete", manager->levelComplete()},
                         {"stars", manager->earnedStars()}};
  }
}
