// The content the scenes are built from, read once at start from the content folder by
// ContentLoader and checked against everything the game relies on. A running game never meets
// invalid content: any problem stops the start with one line per problem.
#pragma once

#include <filesystem>
#include <vector>

#include "ads/AdsSettings.h"
#include "flow/LevelEntry.h"
#include "platform/Localization.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/input/InputMap.h"
#include "progression/PlayersLevel.h"
#include "scenes/gameplay/CombatContent.h"
#include "scenes/gameplay/WorldContent.h"
#include "scenes/level/ArenaContent.h"
#include "scenes/templates/EnemyContent.h"

struct Content {
  std::filesystem::path dir;
  std::vector<PlayersLevel> playerLevels;
  std::vector<LevelEntry> levels;  // data/levels.json: level selection and gameplay rows
  WorldContent world;              // pools.json and gameplay_world.json
  AdsSettings ads;                 // data/ads.json: ad unit ids, links, the simulated networks
  eng::AnimationLibrary anim;      // data/anim/*.json: clips and animator controllers
  CombatContent combat;            // data/combat.json: hit volumes, beam, the test enemy
  EnemyContent enemies;            // data/enemies.json: tuning and colours per enemy kind
  ArenaContent arena;              // data/arena.json: start groups, spawn points, the monsters
  eng::InputMap input;             // data/input.json: keys and pad buttons of the player's actions
  std::vector<eng::LanguageTable> languages;  // data/locale/*.json: English first

  std::filesystem::path SoundsDir() const { return dir / "sounds"; }
};
