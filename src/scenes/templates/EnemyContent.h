// The enemies' tuning and looks (data/enemies.json): per kind the AI's health, movement, senses
// and attacks, the animator controller its model plays and the colours of its model.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/ContentProblems.h"

namespace eng {
class AnimationLibrary;
}

struct EnemyAttack {
  std::string state;      // animator state the AI cross-fades to
  float range = 2;        // metres: attacks once the target is this close
  float cooldown = 1;     // seconds after the attack before the next one
  float damage = 5;       // to the player's health
  float hitTime = -1;     // seconds into the attack; -1: the clip's "AiHit" key frame
  float length = 1;       // seconds the attack lasts
  float hitRange = 2.5f;  // metres: the target must still be this close when the blow lands
  float hitAngle = 120;   // degrees: ...and inside this cone in front
};

struct EnemyKind {
  std::string name;        // the template's name, one of kEnemyKindNames
  std::string controller;  // animator controller in data/anim
  float startingHealth = 30;
  float XpGivesOnDeath = 5;
  float moveSpeed = 3;           // m/s while chasing
  float turnSpeed = 360;         // degrees per second
  float detectionRadius = 20;    // metres
  float detectionAngle = 360;    // degrees
  float loseRadius = 30;         // metres
  float separation = 1.5f;       // metres kept from other enemies
  float hitReactionTime = 0.3f;  // seconds
  std::string hitState = "Hit";
  std::string deathState = "Death";
  std::vector<EnemyAttack> attacks;
  // body: hide or armour; belly: underside or joints; accent: horns, spikes, trim; eyes: eyes
  // and visors; effect: the attack or burning effect's core colour.
  glm::vec4 body{1.0f}, belly{1.0f}, accent{1.0f}, eyes{1.0f}, effect{1.0f};
};

struct EnemyContent {
  // The big monsters first, in the order the level table's enemy indices count them.
  static constexpr std::array<const char*, 7> kEnemyKindNames{
      "hydra", "Dragon", "Cockrich", "MecVarkaan", "SmallRex", "SpikeRex", "RagdollRex"};
  static constexpr int kBigKinds = 4;

  int layer = 3;                 // the enemies' object layer (its draw distance is the AI layer's)
  std::vector<EnemyKind> kinds;  // in kEnemyKindNames order once loaded without problems

  const EnemyKind* Find(std::string_view name) const;

  // Checks every kind against the controllers of `anim` (attack, hit and death states, the
  // "Speed" float, an "AiHit" key frame for attacks timed by it). Every problem goes to
  // `problems`, which names the file in its lines.
  static EnemyContent Load(const std::filesystem::path& file, eng::ContentProblems& problems,
                           const eng::AnimationLibrary& anim);
  // The same, appending "file: JSON pointer: what is wrong" lines.
  static EnemyContent Load(const std::filesystem::path& file, const eng::AnimationLibrary& anim,
                           std::vector<std::string>& problems);
};
