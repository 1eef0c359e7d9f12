#include "scenes/mainmenu/FightSettingsRows.h"

#include <utility>

#include "flow/FightSettings.h"
#include "platform/Ref.h"
#include "scenes/ui/UiKit.h"

namespace fight_rows {

namespace {

using eng::GameObject;
using eng::Ref;

constexpr glm::vec2 kChoice{152.0f, 84.0f};  // one of three buttons side by side
constexpr glm::vec2 kSwitch{200.0f, 84.0f};
constexpr float kChoiceStep = 164.0f;

void Caption(GameObject& window, const char* name, const char* text, float x, float y) {
  ui_kit::Label(window, name, text, {LabelX(x), y}, {kLabelWidth, 70}, 44,
                eng::TextAlign::MiddleLeft);
}

}  // namespace

float LabelX(float x) {
  return x - (kLabelWidth + kColumnGap + kControlWidth) * 0.5f + kLabelWidth * 0.5f;
}

float ControlX(float x) {
  return x + (kLabelWidth + kColumnGap + kControlWidth) * 0.5f - kControlWidth * 0.5f;
}

void DifficultyButtons(GameObject& parent, glm::vec2 at, FightSettings& settings,
                       std::function<void()> changed) {
  const Ref<FightSettings> s(&settings);
  const char* names[] = {"EasyButton", "NormalButton", "HardButton"};
  const char* captions[] = {"EASY", "NORMAL", "HARD"};
  settings.difficulty.clear();
  for (int level = 0; level < 3; ++level) {
    auto& button = ui_kit::MakeButton(
        parent, names[level], captions[level],
        {at.x + static_cast<float>(level - 1) * kChoiceStep, at.y},
        [s, level, changed] {
          if (FightSettings* f = s.Get()) f->ChangeDifficulty(level);
          if (changed) changed();
        },
        kChoice, ui_kit::kQuiet);
    auto& highlight = ui_kit::Box(button.gameObject(), "Highlight", {0, -kChoice.y * 0.5f - 14},
                                  {kChoice.x, 10}, {1, 1, 1, 0});
    highlight.raycastTarget = false;
    settings.difficulty.emplace_back(&highlight);
  }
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
  shake.onValueChanged.AddListener([s](float v) {
    if (FightSettings* f = s.Get()) f->ChangeShake(v);
  });
  settings.shake = &shake;

  using Toggle = void (FightSettings::*)();
  auto toggle = [&](const char* name, const char* caption, float y, Toggle op) {
    Caption(window, (std::string(name) + "Label").c_str(), caption, x, y);
    auto& button = ui_kit::MakeButton(
        window, name, "ON", {ControlX(x) - (kControlWidth - kSwitch.x) * 0.5f, y},
        [s, op] {
          if (FightSettings* f = s.Get()) (f->*op)();
        },
        kSwitch);
    GameObject* label = button.gameObject().FindChild("Label");
    return std::pair<eng::Text*, eng::Image*>{label ? label->GetComponent<eng::Text>() : nullptr,
                                              button.gameObject().GetComponent<eng::Image>()};
  };
  auto [hapticsText, hapticsFace] =
      toggle("HapticsSwitch", "Vibration", top - 2 * step, &FightSettings::ToggleHaptics);
  settings.hapticsCaption = hapticsText;
  settings.hapticsFace = hapticsFace;
  auto [aimText, aimFace] =
      toggle("AimAssistSwitch", "Aim assist", top - 3 * step, &FightSettings::ToggleAimAssist);
  settings.aimAssistCaption = aimText;
  settings.aimAssistFace = aimFace;
  return settings;
}

}  // namespace fight_rows
