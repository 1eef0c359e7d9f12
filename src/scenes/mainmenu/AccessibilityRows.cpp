/*
 * Builds the accessibility page inside an existing settings window and wires it to two components
 * added to the panel. AccessibilitySettings receives the controls and carries out their changes,
 * while SettingsPages switches between this page and the general one. The button callbacks hold
 * both by Ref, and the page is left inactive at the end, to be opened by the button placed in the
 * window.
 */
#include "scenes/mainmenu/AccessibilityRows.h"

#include <string>

#include "core/AccessibilityPrefs.h"
#include "flow/AccessibilitySettings.h"
#include "flow/SettingsPages.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"
#include "scenes/mainmenu/FightSettingsRows.h"
#include "scenes/ui/UiKit.h"

namespace access_rows {

namespace {

using eng::GameObject;
using eng::Ref;

// One centred column: a wide caption (the longest, "Colour-blind health bars", on one line)
// and the control column of the other pages' rows.
constexpr float kLabelWidth = 620.0f;
constexpr float kGap = 40.0f;
// The column is centred on x 0. A label is placed by its centre, hence the half width added in
// kLabelX, while kControlLeft is a left edge, lying kGap to the right of the label's end.
constexpr float kColumn = kLabelWidth + kGap + fight_rows::kControlWidth;
constexpr float kLabelX = -kColumn * 0.5f + kLabelWidth * 0.5f;
constexpr float kControlLeft = kColumn * 0.5f - fight_rows::kControlWidth;
// Row n lies at kTop - n * kStep, so the text size row is at 250 and the last switch, row 4, at
// 250 - 472 = -222.
constexpr float kTop = 250.0f, kStep = 118.0f;

void Caption(GameObject& page, const std::string& name, const char* text, float y) {
  ui_kit::Label(page, name, text, {kLabelX, y}, {kLabelWidth, fight_rows::kCaptionHeight}, 44,
                eng::TextAlign::MiddleLeft);
}

}  // namespace

// The window needs a RectTransform whose sizeDelta is already set, since the title is placed from
// it. The returned reference is to a component that belongs to `panel`.
AccessibilitySettings& Build(GameObject& panel, GameObject& window, glm::vec2 buttonAt,
                             GameObject& close) {
  auto& settings = panel.AddComponent<AccessibilitySettings>();
  settings.onColor = ui_kit::kButton;
  settings.offColor = ui_kit::kQuiet;
  auto& pages = panel.AddComponent<SettingsPages>();
  const Ref<AccessibilitySettings> s(&settings);
  const Ref<SettingsPages> p(&pages);

  ui_kit::AddIcon(ui_kit::MakeButton(
                      window, "AccessButton", "ACCESSIBILITY", buttonAt,
                      [p] {
                        if (SettingsPages* pg = p.Get()) pg->ShowAccessibility();
                      },
                      kPageButton, ui_kit::kQuiet),
                  ui_kit::kIconAccess);

  auto& page = GameObject::Create("AccessPage", &window);
  page.AddComponent<eng::RectTransform>().Stretch();
  const glm::vec2 windowSize = window.GetComponent<eng::RectTransform>()->sizeDelta;
  ui_kit::Title(page, "Title", "ACCESSIBILITY", {0, windowSize.y * 0.5f - 70.0f},
                {windowSize.x - 80.0f, 90.0f}, 72);

  Caption(page, "TextSizeLabel", "Text size", kTop);
  // The group of three is placed by its centre, so half the control width is added to the left
  // edge that the switches below use directly.
  fight_rows::ThreeChoices(page, {kControlLeft + fight_rows::kControlWidth * 0.5f, kTop},
                           {"TextSize100", "TextSize125", "TextSize150"}, {"100%", "125%", "150%"},
                           settings.textSize, [s](int i) {
                             // The index of the pressed choice picks the entry of kTextSizes, so
                             // the names and captions above must stay in the order of that table.
                             if (AccessibilitySettings* a = s.Get())
                               a->ChangeTextSize(AccessibilityPrefs::kTextSizes[i]);
                           });

  using Toggle = void (AccessibilitySettings::*)();
  // Adds one caption and switch, and stores the switch's parts in `into`. Counting starts at 1
  // because the text size takes row 0: row 2 lies at 250 - 236 = 14. The lambda itself captures by
  // reference and is used only during Build, but the press handler inside copies `s` and `op`,
  // because it outlives this call.
  auto row = [&](int n, const char* name, const char* caption, Toggle op,
                 AccessibilitySettings::Switch& into) {
    const float y = kTop - static_cast<float>(n) * kStep;
    Caption(page, std::string(name) + "Label", caption, y);
    const fight_rows::SwitchParts parts =
        fight_rows::SwitchButton(page, name, {kControlLeft, y}, [s, op] {
          if (AccessibilitySettings* a = s.Get()) (a->*op)();
        });
    // The settings component keeps the caption and face of each switch, beside the on and off
    // colours set above.
    into.caption = parts.caption;
    into.face = parts.face;
  };
  row(1, "ColourBlindSwitch", "Colour-blind health bars",
      &AccessibilitySettings::ToggleColourBlindBars, settings.colourBlindBars);
  row(2, "ReduceFlashingSwitch", "Reduce flashing", &AccessibilitySettings::ToggleReduceFlashing,
      settings.reduceFlashing);
  row(3, "LeftHandedSwitch", "Left-handed controls", &AccessibilitySettings::ToggleLeftHanded,
      settings.leftHanded);
  row(4, "HoldToRepeatSwitch", "Hold attack to repeat", &AccessibilitySettings::ToggleHoldToRepeat,
      settings.holdToRepeat);

  // Back takes the same place as the button that opens the page, but it is a child of the page and
  // so appears and disappears with it.
  ui_kit::AddIcon(ui_kit::MakeButton(
                      page, "BackButton", "BACK", buttonAt,
                      [p] {
                        if (SettingsPages* pg = p.Get()) pg->ShowGeneral();
                      },
                      kPageButton, ui_kit::kQuiet),
                  ui_kit::kIconBack);

  // SettingsPages gets its objects only here, once the page exists; they must be set before either
  // page button can be pressed.
  pages.window = &window;
  pages.accessPage = &page;
  pages.shared = &close;
  page.SetActive(false);
  return settings;
}

}  // namespace access_rows
