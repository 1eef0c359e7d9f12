// The fight's tuning (data/combat.json): the player's hit volumes and beam, and the test enemy
// the gameplay scene places until the level's own monsters arrive. Checked once at start.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/ai/NpcAi.h"

struct CombatContent {
  float laserLenght = 1.0f;                      // the beam's reach factor (attacks.laserLenght)
  float beamReach = 14.0f;                       // metres of ray and hit box at a factor of 1
  float punchRadius = 0.6f, punchLength = 1.9f;  // metres
  float beamWidth = 1.4f, beamHeight = 1.4f;     // metres
  float fireWidth = 3.0f, fireHeight = 2.6f, fireLength = 4.5f;  // metres
  float jumpRadius = 3.5f;                                       // metres

  // How a landed hit is felt: each attack's hit-stop, the shakes and the numbers' size.
  float punchHold = 0.04f, jumpHold = 0.09f, beamHold = 0.0f, fireHold = 0.0f;  // seconds
  float holdScale = 1.0f;
  float heavyShake = 0.55f, hurtShake = 0.6f;  // 0..1 of the strongest shake
  float maxShake = 0.3f;                       // metres at the strongest
  int numberSize = 60, heavyNumberSize = 84;   // canvas units of the 1920x1080 reference

  // What Easy and Hard multiply the enemies' health and damage by; Normal plays them as they
  // are. Indexed by Constants' difficulty (0 easy, 1 normal, 2 hard).
  struct Factors {
    float health = 1.0f;
    float damage = 1.0f;
  };
  std::array<Factors, 3> difficulty{};

  float enemyHealth = 60.0f;
  float enemyMoveSpeed = 3.0f;         // m/s
  float enemyDetectionRadius = 25.0f;  // metres
  float enemyLoseRadius = 40.0f;       // metres
  float enemyHitReactionTime = 0.3f;   // seconds
  glm::vec4 enemyColor{0.6f, 0.2f, 0.3f, 1.0f};
  std::vector<eng::AiAttack> enemyAttacks;
  std::vector<glm::vec3> enemyPositions;  // y above the terrain there
};
