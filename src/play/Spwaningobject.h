// Fills the level with small enemies before its first frame, one per spawn point in order, and
// keeps them in a pool that respawns hand out again: the earliest-created hidden one first.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "play/spwanInfo.h"

namespace eng {
class GameObject;
}

class Spwaningobject : public eng::Behaviour {
  ENG_COMPONENT(Spwaningobject)

 public:
  // Becomes the instance (no check for an existing one).
  void Awake() override;
  // Creates ObjectsToSpawnAtSatart small enemies at the first spawn points, in order.
  void Start() override;
  void OnDestroy() override;
  // The state document: "pool", each small enemy's path (null once destroyed) and whether it
  // is active in the scene, in creation order.
  void Describe(nlohmann::json& entry) const override;

  // The first pooled enemy, in creation order, that is not active in the scene and still
  // exists; null when there is none.
  eng::GameObject* RespwanObj();
  // Creates one small enemy of a random kind at the working position and pools it.
  void Instaiateobject();

  const std::vector<eng::Ref<eng::GameObject>>& pool() const { return Pool; }

  static Spwaningobject* instance();

  int ObjectsToSpawnAtSatart = 0;
  spwanInfo Spwan;

 private:
  std::vector<eng::Ref<eng::GameObject>> Pool;
  glm::vec3 position{0.0f};
  static eng::Ref<Spwaningobject> instance_;
};
