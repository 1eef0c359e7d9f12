/*
 * Lays out captioned fight controls and wires each one to a FightSettings component. Build adds
 * that component to the panel first, because the callbacks hold a Ref to it and the sliders,
 * captions, faces and highlights are handed back to it. A tap or slide goes from the control
 * through that Ref to a Change or Toggle method, and leaves the settings alone once the Ref is
 * empty. DifficultyButtons also works by itself, on a FightSettings its caller supplies.
 */
#include "scenes/mainmenu/FightSettingsRows.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "flow/FightSettings.h"
#include "platform/Ref.h"
#include "scenes/ui/UiKit.h"

namespace fight_rows {

namespace {

using eng::GameObject;
using eng::Ref;

constexpr glm::vec2 kChoice{152.0f, 84.0f};  // one of three buttons side by side
constexpr glm::vec2 kSwitch{200.0f, 84.0f};
// Buttons 152 wide at this step leave gaps of 12 and span 2 * 164 + 152 = 480, exactly
// kControlWidth.
constexpr float kChoiceStep = 164.0f;

void Caption(GameObject& window, const std::string& name, std::string_view text, float x, float y) {
  ui_kit::Label(window, name, text, {LabelX(x), y}, {kLabelWidth, kCaptionHeight}, 44,
                eng::TextAlign::MiddleLeft);
}

}  // namespace

void ThreeChoices(GameObject& parent, glm::vec2 at, std::array<const char*, 3> names,
                  std::array<const char*, 3> captions, std::vector<Ref<eng::Image>>& highlights,
                  std::function<void(int)> pick) {
  // Emptied first, so an entry's position equals its button's number.
  highlights.clear();
  for (int i = 0; i < 3; ++i) {
    auto& button = ui_kit::MakeButton(
        parent, names[static_cast<size_t>(i)], captions[static_cast<size_t>(i)],
        {at.x + static_cast<float>(i - 1) * kChoiceStep, at.y},
        [pick, i] {
          if (pick) pick(i);
        },
        kChoice, ui_kit::kQuiet);
    // Its centre lies 42 + 14 = 56 below the button's, and alpha 0 keeps it unseen until it is
    // recoloured.
    auto& highlight = ui_kit::Box(button.gameObject(), "Highlight", {0, -kChoice.y * 0.5f - 14},
                                  {kChoice.x, 10}, {1, 1, 1, 0});
    highlight.raycastTarget = false;
    highlights.emplace_back(&highlight);
  }
}

SwitchParts SwitchButton(GameObject& parent, const std::string& name, glm::vec2 leftMiddle,
                         std::function<void()> flip) {
  auto& button =
      ui_kit::MakeButton(parent, name, "ON", {leftMiddle.x + kSwitch.x * 0.5f, leftMiddle.y},
                         std::move(flip), kSwitch);
  GameObject* label = button.gameObject().FindChild("Label");
  return {label ? label->GetComponent<eng::Text>() : nullptr,
          button.gameObject().GetComponent<eng::Image>()};
}

// The column is 320 + 40 + 480 = 840 wide: for x = 0 its left edge is -420, the caption's centre
// -260 and the control's centre 180.
float LabelX(float x) {
  return x - (kLabelWidth + kColumnGap + kControlWidth) * 0.5f + kLabelWidth * 0.5f;
}

float ControlX(float x) {
  return x + (kLabelWidth + kColumnGap + kControlWidth) * 0.5f - kControlWidth * 0.5f;
}

void DifficultyButtons(GameObject& parent, glm::vec2 at, FightSettings& settings,
                       std::function<void()> changed) {
  const Ref<FightSettings> s(&settings);
  ThreeChoices(parent, at, {"EasyButton", "NormalButton", "HardButton"}, {"EASY", "NORMAL", "HARD"},
               settings.difficulty, [s, changed](int level) {
                 // ChangeDifficulty runs before `changed`, which may depend on the new level.
                 if (FightSettings* f = s.Get()) f->ChangeDifficulty(level);
                 if (changed) changed();
               });
}

FightSettings& Build(GameObject& panel, GameObject& window, float x, float top, float step) {
  auto& settings = panel.AddComponent<FightSettings>();
  settings.onColor = ui_kit::kButton;
  settings.offColor = ui_kit::kQuiet;
  const Ref<FightSettings> s(&settings);

  Caption(window, "DifficultyLabel", "Difficulty", x, top);
  DifficultyButtons(window, {ControlX(x), top}, settings);

  const float shakeY = top - step;
  Caption(window, "ShakeLabel", "Camera shake", x, shakeY);
  auto& shake =
      ui_kit::MakeSlider(window, "ShakeSlider", {ControlX(x), shakeY}, kControlWidth, 0, 1, 0);
  // Added after the slider has its starting 0, so making the slider cannot call ChangeShake.
  shake.onValueChanged.AddListener([s](float v) {
    if (FightSettings* f = s.Get()) f->ChangeShake(v);
  });
  settings.shake = &shake;

  using Toggle = void (FightSettings::*)();
  // Taps come after Build has returned, so the inner callback copies the Ref and the method
  // pointer; only the helper itself borrows Build's locals.
  auto toggle = [&](const char* name, const char* caption, float y, Toggle op) {
    Caption(window, std::string(name) + "Label", caption, x, y);
    // Starts at the control column's left edge, -60 for x = 0, in line with the slider.
    return SwitchButton(window, name, {ControlX(x) - kControlWidth * 0.5f, y}, [s, op] {
      if (FightSettings* f = s.Get()) (f->*op)();
    });
  };
  const SwitchParts haptics =
      toggle("HapticsSwitch", "Vibration", top - 2 * step, &FightSettings::ToggleHaptics);
  settings.hapticsCaption = haptics.caption;
  settings.hapticsFace = haptics.face;
  const SwitchParts aim =
      toggle("AimAssistSwitch", "Aim assist", top - 3 * step, &FightSettings::ToggleAimAssist);
  settings.aimAssistCaption = aim.caption;
  settings.aimAssistFace = aim.face;

  const float cameraY = top - 4 * step;
  Caption(window, "CameraLabel", "Camera", x, cameraY);
  ThreeChoices(window, {ControlX(x), cameraY}, {"NearButton", "NormalDistanceButton", "FarButton"},
               {"NEAR", "NORMAL", "FAR"}, settings.cameraDistance, [s](int distance) {
                 if (FightSettings* f = s.Get()) f->ChangeCameraDistance(distance);
               });
  return settings;
}

}  // namespace fight_rows
