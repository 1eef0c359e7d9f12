// The accessibility settings in the preference store, behind typed accessors with fixed keys,
// and the one place that turns them into the engine's live Accessibility values. A stored value
// this build does not know (a newer version's, a hand-edited store) reads as the default, with
// a warning naming the key.
#pragma once

#include <string_view>

class AccessibilityPrefs {
 public:
  static constexpr std::string_view kTextSize = "TextSize";  // int percent
  static constexpr std::string_view kColourBlindBars = "ColourBlindBars";
  static constexpr std::string_view kReduceFlashing = "ReduceFlashing";
  static constexpr std::string_view kLeftHanded = "LeftHanded";
  static constexpr std::string_view kHoldToRepeat = "HoldToRepeat";

  static constexpr int kTextSizes[] = {100, 125, 150};

  static int TextSize();  // percent of the built sizes: 100 (default), 125 or 150
  // Anything but 100, 125 or 150 is a warning and stores 100.
  static void SetTextSize(int percent);

  // Each a switch stored as 1 or 0, default off.
  static bool ColourBlindBars();
  static void SetColourBlindBars(bool on);
  static bool ReduceFlashing();
  static void SetReduceFlashing(bool on);
  static bool LeftHanded();
  static void SetLeftHanded(bool on);
  static bool HoldToRepeat();
  static void SetHoldToRepeat(bool on);

  // Reads every setting from the store into eng::Accessibility. Each scene build calls it, so
  // a value written to the store outside the settings rows (a scenario) takes effect there.
  static void Apply();
};
