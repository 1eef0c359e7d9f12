// Builds the level-selection panel: one button, marker and marker animation per level of the
// level table, the enemy's and the player's statistics, and the play and back buttons.
#pragma once

#include <vector>

#include "flow/LevelEntry.h"
#include "platform/GameObject.h"

class LevelManager;

// The panel is created hidden under `canvas`; the returned manager sits on the panel.
LevelManager& BuildLevelSelectionPanel(eng::GameObject& canvas,
                                       const std::vector<LevelEntry>& levels);
