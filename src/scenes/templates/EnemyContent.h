// The enemies' tuning and looks (data/enemies.json): per kind the AI's health, movement, senses
// and attacks, the animator controller its model plays and the colours of its model.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

struct EnemyAttack {
  std::string state;      // animator state the AI cross-fades to
  float range = 2;        // metres: attacks once the target is this close
  float cooldown = 1;     // seconds after the attack before the next one
  float damage = 5;       // to the player's health
  float hitTime = -1;     // seconds into the attack; -1: the clip's "AiHit" key frame
  float length = 1;       // seconds the attack lasts
  float hitRange = 2.5f;  // metres: the target must still be this close when the blow lands
  float hitAngle = 120;   // degrees: ...and inside this cone in front
  std::string title;      // what the death text calls it ("fire"); default: the state, lower case
  std::vector<std::string> glow;  // parts (paths under the AI's object) lit by the wind-up
};

// A small enemy's physical body, the one the jump attack launches and the beam pushes: the box
// that enters the hit volumes and flies, and how heavy and damped it is.
struct EnemyBody {
  float mass = 40;                   // kg
  float drag = 0;                    // linear damping per second
  float angularDrag = 0.05f;         // angular damping per second
  bool freezeRotation = false;       // lands the way it flew: upright
  glm::vec3 size{1.0f, 1.4f, 2.2f};  // metres: the box
  glm::vec3 center{0, 0.7f, -0.1f};  // metres from the feet: the box's centre
};

struct EnemyKind {
  std::string name;        // the template's name, one of kEnemyKindNames
  std::string controller;  // animator controller in data/anim
  std::string title;       // who the death text names ("the Dragon"); default: the name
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
  EnemyBody rigidbody;  // small enemies only: their "body" in the file
  // body: hide or armour; belly: underside or joints; accent: horns, spikes, trim; eyes: eyes
  // and visors; effect: the attack or burning effect's core colour.
  glm::vec4 body{1.0f}, belly{1.0f}, accent{1.0f}, eyes{1.0f}, effect{1.0f};

  // What landed a blow of attack `i`, as the death text names it: "the Dragon's claws". The
  // string tables translate it whole, since languages build the phrase each their own way.
  std::string DeathCause(size_t i) const { return title + "'s " + attacks[i].title; }
};

struct EnemyContent {
  // The big monsters first, in the order the level table's enemy indices count them.
  static constexpr std::array<const char*, 7> kEnemyKindNames{
      "hydra", "Dragon", "Cockrich", "MecVarkaan", "SmallRex", "SpikeRex", "RagdollRex"};
  static constexpr int kBigKinds = 4;

  int layer = 3;                 // the enemies' object layer (its draw distance is the AI layer's)
  std::vector<EnemyKind> kinds;  // in kEnemyKindNames order once loaded without problems

  const EnemyKind* Find(std::string_view name) const;
};
