// The level's enemies: the big monsters of data/arena.json built from the enemy templates, each
// with its AI tuned and its script bound, and the small-enemy templates the spawner creates
// from, with the same bindings. Bound here: the AI's hit, death and attack notifications to the
// script, the AI's gate to the player's alive flag, its hits to the player's health.
#pragma once

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"

struct Content;

// The big monsters in arena.json order (GameplayManager::Enimes), inactive, under `parent`.
std::vector<eng::Ref<eng::GameObject>> BuildBigMonsters(const Content& content,
                                                        eng::GameObject& parent,
                                                        eng::GameObject& player);
// Registers one template per small-enemy kind and returns their names, for spwanInfo.
std::vector<std::string> RegisterSmallEnemyTemplates(const Content& content,
                                                     eng::GameObject& player);
