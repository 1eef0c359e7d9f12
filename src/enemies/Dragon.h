// The dragon's script: its attack animations switch the five flames of its breath, the AI
// component's hit and death notifications drive the bar, experience, the kill count and the
// hiding of the body 5 seconds after the death.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

class Dragon : public eng::Behaviour {
  ENG_COMPONENT(Dragon)

 public:
  static constexpr float kHealthDivisor = 450.0f;
  static constexpr float kSelfOffSeconds = 5.0f;

  void Start() override {}

  // Animation events; fireOn does nothing while the player is not alive.
  void fireOn();
  void fireOff();
  void enemyattacksound();
  void OnDam();
  void XpGive();
  void dieSound();
  void selfoff();

  eng::Ref<eng::GameObject> flame1;
  eng::Ref<eng::GameObject> flame2;
  eng::Ref<eng::GameObject> flame3;
  eng::Ref<eng::GameObject> flame4;
  eng::Ref<eng::GameObject> flame5;
  float XpGivesOnDeath = 5.0f;
  eng::Ref<eng::Image> HP;
  eng::Ref<eng::GameObject> SELF;
};
