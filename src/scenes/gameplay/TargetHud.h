// The heads-up display's target bar (the big monster's name, health and the level's kills) at
// the top of the play canvas, and the screen elements that world-space bars keep clear of.
#pragma once

#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"

class TargetBar;

// Builds "TargetBar" under `playCanvas` for `monsters` (the level's big monsters).
TargetBar& BuildTargetHud(eng::GameObject& playCanvas,
                          const std::vector<eng::Ref<eng::GameObject>>& monsters);
