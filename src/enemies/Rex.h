// A small enemy's script: hit sound and bar, burning after a fire-breath hit, experience at the
// kill, and the death timeline: hidden 8 s after the death, and 13 s after it the spawner's
// earliest-created hidden enemy comes back at a random spawn point.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class GameObject;
class Image;
class ParticleSystem;
}  // namespace eng

class Rex : public eng::Behaviour {
  ENG_COMPONENT(Rex)

 public:
  static constexpr float kHealthDivisor = 30.0f;
  static constexpr float kMakeOffSeconds = 8.0f;
  static constexpr float kRespawnSeconds = 13.0f;

  // A full bar.
  void Start() override;

  // The AI component's damage and death notifications.
  void OnDam();
  void XpGive();
  void Death();
  void dieSound();
  // The enemy's attack.
  void smallenemyattacksound();
  // Timer targets of Death; makeff is the same as makeoff for scene bindings.
  void makeoff();
  void makeff();
  void respwan();

  // A new life for this enemy's bar: full and shown. Called for the enemy that comes back.
  void ResetBar();

  float XpGivesOnDeath = 5.0f;
  eng::Ref<eng::GameObject> HPbar;  // hidden while dead
  eng::Ref<eng::Image> HP;
  eng::Ref<eng::ParticleSystem> fire;  // burning after a fire-breath hit
};
