/*
 * Builds the settings modal for the pause screen and wires each control to one PausePannelsettings
 * component on the modal's panel. Controls call the component through a weak handle, and the
 * component gets pointers to the sliders and quality underlines in return. The left column is laid
 * out here, while the language, fight and accessibility rows come from shared builders.
 */
#include "scenes/mainmenu/PauseSettingsPanel.h"

#include <string>

#include "flow/PausePannelsettings.h"
#include "platform/Ref.h"
#include "scenes/mainmenu/AccessibilityRows.h"
#include "scenes/mainmenu/FightSettingsRows.h"
#include "scenes/mainmenu/LanguageRow.h"
#include "scenes/ui/UiKit.h"

namespace {

using eng::GameObject;
using eng::Ref;

// Both look sliders run from 0.1 to 3, so neither can be dragged down to zero, which would stop
// the camera from turning.
constexpr float kMinSensitivity = 0.1f;
constexpr float kMaxSensitivity = 3.0f;
// Two columns: the look, sound and graphics rows on the left, the fight's on the right.
constexpr float kLeft = -450.0f, kRight = 450.0f;
// Six rows on the left (graphics, the two looks, effects, music, language) above the buttons.
constexpr float kTop = 265.0f, kStep = 105.0f;
constexpr glm::vec2 kQualityButton{152.0f, 84.0f};

}  // namespace

PausePannelsettings& BuildPauseSettingsPanel(GameObject& canvas) {
  auto modal = ui_kit::MakeModal(canvas, "PauseSettingsPanel", {1840, 900}, "SETTINGS");
  auto& w = modal.window;
  auto& settings = modal.panel.AddComponent<PausePannelsettings>();
  Ref<PausePannelsettings> s(&settings);

  ui_kit::Label(w, "QualityLabel", "Graphics", {fight_rows::LabelX(kLeft), kTop},
                {fight_rows::kLabelWidth, fight_rows::kCaptionHeight}, 44,
                eng::TextAlign::MiddleLeft);
  using QualityOp = void (PausePannelsettings::*)(int);
  // The row order matters: the index is passed to the operation as the quality level and also
  // decides the underline's place in `btns`.
  const struct {
    const char* name;
    const char* caption;
    float x;
    QualityOp op;
  } quality[] = {{"LowButton", "LOW", -164, &PausePannelsettings::lowSetting},
                 {"MedButton", "MEDIUM", 0, &PausePannelsettings::medSetting},
                 {"HighButton", "HIGH", 164, &PausePannelsettings::highSetting}};
  for (int level = 0; level < 3; ++level) {
    const auto& q = quality[level];
    // Copied out of the table because the click handler outlives this function, and the table does
    // not.
    QualityOp op = q.op;
    auto& button = ui_kit::MakeButton(
        w, q.name, q.caption, {fight_rows::ControlX(kLeft) + q.x, kTop},
        [s, op, level] {
          if (PausePannelsettings* p = s.Get()) (p->*op)(level);
        },
        kQualityButton, ui_kit::kQuiet);
    auto& highlight =
        ui_kit::Box(button.gameObject(), "Highlight", {0, -kQualityButton.y * 0.5f - 14},
                    {kQualityButton.x, 10}, {1, 1, 1, 0});
    highlight.raycastTarget = false;
    // Appended in level order, so `btns[0]` belongs to LOW and `btns[2]` to HIGH.
    settings.btns.emplace_back(&highlight);
  }

  using SliderOp = void (PausePannelsettings::*)(float);
  // Capturing by reference is fine for this helper, which is called only inside this function. The
  // listener it registers lives on with the slider and so captures the handle and the operation by
  // value.
  auto slider = [&](const char* name, const char* caption, float y, float lo, float hi,
                    SliderOp op) -> eng::Slider* {
    ui_kit::Label(w, std::string(name) + "Label", caption, {fight_rows::LabelX(kLeft), y},
                  {fight_rows::kLabelWidth, fight_rows::kCaptionHeight}, 44,
                  eng::TextAlign::MiddleLeft);
    // Starts at the low end, before the listener is attached, so building the panel doesn't
    // overwrite a stored setting with the minimum.
    auto& sl = ui_kit::MakeSlider(w, name, {fight_rows::ControlX(kLeft), y},
                                  fight_rows::kControlWidth, lo, hi, lo);
    sl.onValueChanged.AddListener([s, op](float v) {
      if (PausePannelsettings* p = s.Get()) (p->*op)(v);
    });
    return &sl;
  };
  // X goes with looking up and down and Y with looking sideways; keep caption, field and operation
  // paired when changing a row.
  settings.CamSensX = slider("SensXSlider", "Look up/down", kTop - kStep, kMinSensitivity,
                             kMaxSensitivity, &PausePannelsettings::changeSensX);
  settings.CamSensY = slider("SensYSlider", "Look sideways", kTop - 2 * kStep, kMinSensitivity,
                             kMaxSensitivity, &PausePannelsettings::changeSensY);
  settings.sound =
      slider("SoundSlider", "Effects", kTop - 3 * kStep, 0, 1, &PausePannelsettings::ControlSound);
  settings.music =
      slider("MusicSlider", "Music", kTop - 4 * kStep, 0, 1, &PausePannelsettings::ControlMusic);
  // The sixth and last row on the left: 265 - 5 * 105 puts it at -260, which is 110 above the
  // buttons at -370.
  language_row::Build(modal.panel, w, {fight_rows::LabelX(kLeft), kTop - 5 * kStep},
                      {fight_rows::ControlX(kLeft), kTop - 5 * kStep}, fight_rows::kControlWidth);
  fight_rows::Build(modal.panel, w, kRight, kTop, kStep);
  // Closing only hides the panel, so it can be shown again with its controls and listeners intact.
  auto& close = ui_kit::MakeButton(
      w, "CloseButton", "CLOSE", {-240, -370},
      [panel = Ref<GameObject>(&modal.panel)] {
        if (GameObject* p = panel.Get()) p->SetActive(false);
      },
      ui_kit::kSmallButton, ui_kit::kQuiet);
  close.cancel = true;
  access_rows::Build(modal.panel, w, {200, -370}, close.gameObject());
  return settings;
}
