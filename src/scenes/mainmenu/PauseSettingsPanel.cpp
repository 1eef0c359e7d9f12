#include "scenes/mainmenu/PauseSettingsPanel.h"

#include <string>

#include "flow/PausePannelsettings.h"
#include "platform/Ref.h"
#include "scenes/ui/UiKit.h"

namespace {

using eng::GameObject;
using eng::Ref;

constexpr float kMinSensitivity = 0.1f;
constexpr float kMaxSensitivity = 3.0f;

}  // namespace

PausePannelsettings& BuildPauseSettingsPanel(GameObject& canvas) {
  auto modal = ui_kit::MakeModal(canvas, "PauseSettingsPanel", {1300, 900}, "SETTINGS");
  auto& w = modal.window;
  auto& settings = modal.panel.AddComponent<PausePannelsettings>();
  Ref<PausePannelsettings> s(&settings);

  ui_kit::Label(w, "QualityLabel", "Graphics", {-430, 260}, {320, 70}, 44,
                eng::TextAlign::MiddleLeft);
  using QualityOp = void (PausePannelsettings::*)(int);
  const struct {
    const char* name;
    const char* caption;
    float x;
    QualityOp op;
  } quality[] = {{"LowButton", "LOW", -60, &PausePannelsettings::lowSetting},
                 {"MedButton", "MEDIUM", 230, &PausePannelsettings::medSetting},
                 {"HighButton", "HIGH", 520, &PausePannelsettings::highSetting}};
  for (int level = 0; level < 3; ++level) {
    const auto& q = quality[level];
    QualityOp op = q.op;
    auto& button = ui_kit::MakeButton(
        w, q.name, q.caption, {q.x, 260},
        [s, op, level] {
          if (PausePannelsettings* p = s.Get()) (p->*op)(level);
        },
        ui_kit::kSmallButton, ui_kit::kQuiet);
    auto& highlight =
        ui_kit::Box(button.gameObject(), "Highlight", {0, -ui_kit::kSmallButton.y * 0.5f - 16},
                    {ui_kit::kSmallButton.x, 10}, {1, 1, 1, 0});
    highlight.raycastTarget = false;
    settings.btns.emplace_back(&highlight);
  }

  using SliderOp = void (PausePannelsettings::*)(float);
  auto slider = [&](const char* name, const char* caption, float y, float lo, float hi,
                    SliderOp op) -> eng::Slider* {
    ui_kit::Label(w, std::string(name) + "Label", caption, {-430, y}, {360, 70}, 44,
                  eng::TextAlign::MiddleLeft);
    auto& sl = ui_kit::MakeSlider(w, name, {230, y}, 700, lo, hi, lo);
    sl.onValueChanged.AddListener([s, op](float v) {
      if (PausePannelsettings* p = s.Get()) (p->*op)(v);
    });
    return &sl;
  };
  settings.CamSensX = slider("SensXSlider", "Look up/down", 110, kMinSensitivity, kMaxSensitivity,
                             &PausePannelsettings::changeSensX);
  settings.CamSensY = slider("SensYSlider", "Look sideways", -10, kMinSensitivity, kMaxSensitivity,
                             &PausePannelsettings::changeSensY);
  settings.sound = slider("SoundSlider", "Effects", -130, 0, 1, &PausePannelsettings::ControlSound);
  settings.music = slider("MusicSlider", "Music", -250, 0, 1, &PausePannelsettings::ControlMusic);
  ui_kit::MakeButton(
      w, "CloseButton", "CLOSE", {0, -370},
      [panel = Ref<GameObject>(&modal.panel)] {
        if (GameObject* p = panel.Get()) p->SetActive(false);
      },
      ui_kit::kSmallButton, ui_kit::kQuiet)
      .cancel = true;
  return settings;
}
