/*
 * Adds a LanguageSetting to the panel, then a caption and a button whose taps reach it through a
 * Ref, and hands it the button's text.
 */
#include "scenes/mainmenu/LanguageRow.h"

#include "core/Languages.h"
#include "flow/LanguageSetting.h"
#include "platform/Ref.h"
#include "scenes/mainmenu/FightSettingsRows.h"
#include "scenes/ui/UiKit.h"

namespace language_row {

LanguageSetting& Build(eng::GameObject& panel, eng::GameObject& window, glm::vec2 labelAt,
                       glm::vec2 controlAt, float width) {
  auto& setting = panel.AddComponent<LanguageSetting>();
  ui_kit::Label(window, "LanguageLabel", "Language", labelAt,
                {fight_rows::kLabelWidth, fight_rows::kCaptionHeight}, 44,
                eng::TextAlign::MiddleLeft);
  // CurrentName is read once here; a later change of language shows only through the caption
  // handed over below.
  auto& button = ui_kit::MakeButton(
      window, "LanguageButton", Languages::CurrentName(), controlAt,
      [s = eng::Ref<LanguageSetting>(&setting)] {
        if (LanguageSetting* l = s.Get()) l->NextLanguage();
      },
      {width, 84.0f}, ui_kit::kQuiet);
  if (eng::GameObject* label = button.gameObject().FindChild("Label"))
    setting.caption = label->GetComponent<eng::Text>();
  return setting;
}

}  // namespace language_row
