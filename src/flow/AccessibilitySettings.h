// The accessibility rows, shared by the main menu's settings panel and the pause panel's: text
// size, colour-blind bars, reduce flashing, left-handed controls and hold to repeat, shown from
// the store and stored at once; each change reaches the running game in the same frame.
#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class AccessibilitySettings : public eng::Behaviour {
  ENG_COMPONENT(AccessibilitySettings)

 public:
  // Puts the stored values on the rows.
  void OnEnable() override;

  // 100, 125 or 150 (percent); anything else is a warning and stores 100.
  void ChangeTextSize(int percent);
  void ToggleColourBlindBars();
  void ToggleReduceFlashing();
  void ToggleLeftHanded();
  void ToggleHoldToRepeat();

  // One switch row: its caption ("ON", "OFF") and its face.
  struct Switch {
    eng::Ref<eng::Text> caption;
    eng::Ref<eng::Image> face;
  };

  std::vector<eng::Ref<eng::Image>> textSize;  // highlights: 100 %, 125 %, 150 %
  Switch colourBlindBars;
  Switch reduceFlashing;
  Switch leftHanded;
  Switch holdToRepeat;
  glm::vec4 onColor{0.93f, 0.55f, 0.13f, 1.0f};   // a switch's face while on
  glm::vec4 offColor{0.28f, 0.31f, 0.38f, 1.0f};  // ...and while off

 private:
  void Show();
  void Toggle(bool (*get)(), void (*set)(bool));
};
