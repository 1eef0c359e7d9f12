// The fight's settings rows, shared by the main menu's settings panel and the pause panel's:
// camera shake, haptics, aim assist, difficulty and camera distance, shown from the store and
// stored at once.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class FightSettings : public eng::Behaviour {
  ENG_COMPONENT(FightSettings)

 public:
  // Puts the stored values on the rows. A slider already showing its value runs no handler.
  void OnEnable() override;

  void ChangeShake(float value);  // 0 turns the shake off
  void ToggleHaptics();
  void ToggleAimAssist();
  // 0 easy, 1 normal, 2 hard; anything else is a warning and stores normal. A level being
  // played keeps the difficulty it started with.
  void ChangeDifficulty(int difficulty);
  // 0 near, 1 normal, 2 far; anything else is a warning and stores normal. The camera follows
  // at once, also in a level being played.
  void ChangeCameraDistance(int distance);

  eng::Ref<eng::Slider> shake;                       // 0..1
  eng::Ref<eng::Text> hapticsCaption;                // "ON" or "OFF"
  eng::Ref<eng::Image> hapticsFace;                  // lit while on
  eng::Ref<eng::Text> aimAssistCaption;              // "ON" or "OFF"
  eng::Ref<eng::Image> aimAssistFace;                // lit while on
  std::vector<eng::Ref<eng::Image>> difficulty;      // highlight images: 0 easy, 1 normal, 2 hard
  std::vector<eng::Ref<eng::Image>> cameraDistance;  // highlights: 0 near, 1 normal, 2 far
  glm::vec4 onColor{0.93f, 0.55f, 0.13f, 1.0f};      // a switch's face while on
  glm::vec4 offColor{0.28f, 0.31f, 0.38f, 1.0f};     // ...and while off

 private:
  void ShowSwitches();
};
