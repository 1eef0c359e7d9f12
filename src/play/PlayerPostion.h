// One start-position group of the arena: where the player starts and the points its enemies may
// appear at. Only the points' positions (and the player point's rotation) are read.
#pragma once

#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"

struct PlayerPostion {
  std::vector<eng::Ref<eng::GameObject>> enyPostion;  // enemy points; at least one
  eng::Ref<eng::GameObject> plaPostions;              // the player point
};
