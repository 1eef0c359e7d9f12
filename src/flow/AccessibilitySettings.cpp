/*
 * Shows the stored accessibility choices on their rows and handles changes to them. A change is
 * stored first, then applied to the game, then all rows are drawn again from the store. The rows
 * therefore show what was really stored, not what was asked for.
 */
#include "flow/AccessibilitySettings.h"

#include <iterator>

#include "core/AccessibilityPrefs.h"
#include "flow/QualitySettings.h"

namespace {

// Turns a stored percentage into its position in kTextSizes, which is also the index of the
// highlight image. A value not in the table gives 0, the first highlight.
int TextSizeIndex(int percent) {
  for (size_t i = 0; i < std::size(AccessibilityPrefs::kTextSizes); ++i)
    if (AccessibilityPrefs::kTextSizes[i] == percent) return static_cast<int>(i);
  return 0;
}

}  // namespace

void AccessibilitySettings::OnEnable() {
  Show();
}

void AccessibilitySettings::Show() {
  quality_settings::Highlight(textSize, TextSizeIndex(AccessibilityPrefs::TextSize()));
  auto show = [this](const Switch& s, bool on) {
    quality_settings::ShowSwitch(s.caption.Get(), s.face.Get(), on, onColor, offColor);
  };
  show(colourBlindBars, AccessibilityPrefs::ColourBlindBars());
  show(reduceFlashing, AccessibilityPrefs::ReduceFlashing());
  show(leftHanded, AccessibilityPrefs::LeftHanded());
  show(holdToRepeat, AccessibilityPrefs::HoldToRepeat());
}

void AccessibilitySettings::ChangeTextSize(int percent) {
  // A size outside the offered ones, say 130, is stored as 100, and Show then highlights 100
  // because it reads the store again.
  AccessibilityPrefs::SetTextSize(percent);
  AccessibilityPrefs::Apply();
  Show();
}

// Takes the getter and setter of one preference, so the four switches share the same order of
// steps. The setter must run before Apply and Show, which would otherwise work with the old value.
void AccessibilitySettings::Toggle(bool (*get)(), void (*set)(bool)) {
  set(!get());
  AccessibilityPrefs::Apply();
  Show();
}

void AccessibilitySettings::ToggleColourBlindBars() {
  Toggle(&AccessibilityPrefs::ColourBlindBars, &AccessibilityPrefs::SetColourBlindBars);
}
void AccessibilitySettings::ToggleReduceFlashing() {
  Toggle(&AccessibilityPrefs::ReduceFlashing, &AccessibilityPrefs::SetReduceFlashing);
}
void AccessibilitySettings::ToggleLeftHanded() {
  Toggle(&AccessibilityPrefs::LeftHanded, &AccessibilityPrefs::SetLeftHanded);
}
void AccessibilitySettings::ToggleHoldToRepeat() {
  Toggle(&AccessibilityPrefs::HoldToRepeat, &AccessibilityPrefs::SetHoldToRepeat);
}

const eng::OpTable& AccessibilitySettings::Ops() const {
  static const eng::OpTable table{
      eng::Op<&AccessibilitySettings::ChangeTextSize>("ChangeTextSize"),
      eng::Op<&AccessibilitySettings::ToggleColourBlindBars>("ToggleColourBlindBars"),
      eng::Op<&AccessibilitySettings::ToggleReduceFlashing>("ToggleReduceFlashing"),
      eng::Op<&AccessibilitySettings::ToggleLeftHanded>("ToggleLeftHanded"),
      eng::Op<&AccessibilitySettings::ToggleHoldToRepeat>("ToggleHoldToRepeat"),
  };
  return table;
}
