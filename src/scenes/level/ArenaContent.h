// The level's content (data/arena.json): start-position groups, small-enemy spawn points, the
// arena's bounds, the big monsters the level table picks from, the small-enemy kinds and the
// star grading. Checked once at start, against the level table too.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

struct ArenaContent {
  struct Group {
    glm::vec2 player{0.0f};  // x, z in metres
    float yaw = 0;           // degrees
    std::vector<glm::vec2> enemies;
  };
  // One big monster of the scene's enemy list: a kind of data/enemies.json made faster or
  // harder-hitting for the levels that use it.
  struct Monster {
    std::string kind;       // hydra, Dragon, Cockrich or MecVarkaan: the template and tuning
    std::string name;       // the object's name in the scene
    float speedScale = 1;   // times the kind's moveSpeed
    float damageScale = 1;  // times each of the kind's attack damages
    // Filled from the kind once loaded.
    float health = 0, moveSpeed = 0, strongest = 0;
    // What level selection shows: speed x 100 and the strongest attack's damage x 10.
    float ShownSpeed() const { return moveSpeed * 100.0f; }
    float ShownDamage() const { return strongest * 10.0f; }
  };

  std::vector<Group> groups;
  std::vector<glm::vec2> spawnPoints;
  float halfSize = 50;    // metres from the centre to the inside of the walls
  float wallHeight = 6;   // metres
  float fallLimit = -20;  // metres: anything below is put back at a start point
  glm::vec4 wallColor{0.5f};
  std::vector<Monster> bigMonsters;     // GameplayManager::Enimes, by index
  std::vector<std::string> smallKinds;  // small-enemy templates of data/enemies.json
  std::vector<int> smallAtStart;        // small enemies created at the start, per level
  static constexpr int kMinSmallAtStart = 6;
  float starHealth = 0.5f, starParSecondsPerKill = 90;

  // The bar divisor of a big kind's script; 0 for an unknown kind.
  static float Divisor(const std::string& kind);

  // Small enemies at the start of `level`; a level past the list takes the last entry.
  int SmallAtStart(int level) const;
};
