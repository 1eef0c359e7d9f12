// What the small-enemy spawner creates and where: template names of the small enemy kinds and
// the spawn points (only their positions are read).
#pragma once

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"

struct spwanInfo {
  std::vector<std::string> SmallEnimey;                   // registered template names
  std::vector<eng::Ref<eng::GameObject>> RandomPostions;  // spawn points
};
