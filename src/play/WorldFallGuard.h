// The last line of the arena's bounds: walls keep the fighters in, but anything that still ends
// up below the world (a launch over a wall, a gap in the ground) is put back at the nearest
// start point instead of falling for ever.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Spwaningobject;

class WorldFallGuard : public eng::Behaviour {
  ENG_COMPONENT(WorldFallGuard)

 public:
  // Checks the watched objects and the spawner's pool.
  void LateUpdate() override;

  // How many objects have been put back this run.
  int rescues() const { return rescues_; }

  std::vector<eng::Ref<eng::GameObject>> watched;      // the player and the big monsters
  eng::Ref<Spwaningobject> spawner;                    // its pool is watched too
  std::vector<eng::Ref<eng::GameObject>> startPoints;  // where a fallen object goes back to
  float fallLimit = -25.0f;                            // metres: below this is out of the world

 private:
  void Check(eng::GameObject& object);

  int rescues_ = 0;
};
