// What the fight's camera, target lock and heads-up display know of an enemy: the name the
// player knows it by, whether it is a big monster, how tall and wide it stands, its heads.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace eng {
class GameObject;
class NpcAi;
}  // namespace eng

// Put it on the object that carries the enemy's NpcAi, so both come and go together.
class FightTarget final : public eng::Component {
  ENG_COMPONENT(FightTarget)
 public:
  // The fight target on the object, or null.
  static FightTarget* Of(const eng::GameObject& o);

  // The point the camera keeps in view and the marker floats over: the mean of the heads'
  // positions, or the top of the body when no head is named.
  glm::vec3 HeadPoint() const;
  // The radius of a sphere round HeadPoint() that holds every head whole.
  float HeadSpread() const;
  // The AI beside it (null only on a badly built enemy).
  eng::NpcAi* ai() const;
  // Alive, in the scene and able to fight.
  bool IsLive() const;

  std::string displayName;                       // as level selection shows it ("hydra")
  bool big = false;                              // one of the level's big monsters
  float height = 2.0f;                           // m, top of the head above the object's origin
  float radius = 1.0f;                           // m, horizontal reach of the body from its axis
  float headRadius = 0.5f;                       // m, how much of each head must stay in view
  std::vector<eng::Ref<eng::GameObject>> heads;  // head pivots; empty: the top of the body
};
