// Builds level selection's monster stand: a low plinth in the arena that MonsterStand keeps
// framed in the enemy box's window, carrying the picked level's big monsters as they turn.
#pragma once

#include "platform/GameObject.h"

struct Content;

// `panel` is the level-selection panel built by BuildLevelSelectionPanel; the stand sits on it.
void BuildLevelMonsterStand(eng::GameObject& panel, const Content& content);
