/*
 * Keeps five settings as integers in PlayerPrefs and copies them into the engine's live
 * accessibility values. Getters check what is stored and fall back to the default with a warning,
 * leaving the bad entry in the store. Setters change the store alone, so the engine values follow
 * at the next Apply().
 */
#include "core/AccessibilityPrefs.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/Accessibility.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

using eng::PlayerPrefs;

namespace {

constexpr int kDefaultTextSize = 100;

bool KnownTextSize(int percent) {
  return std::find(std::begin(AccessibilityPrefs::kTextSizes),
                   std::end(AccessibilityPrefs::kTextSizes),
                   percent) != std::end(AccessibilityPrefs::kTextSizes);
}

// Shared reader of the four switches. A stored 2 reads as off, not on as a plain non-zero test
// would have it; an absent key gives 0 and no warning.
bool Switch(std::string_view key) {
  const int v = PlayerPrefs::GetInt(key, 0);
  if (v == 0 || v == 1) return v == 1;
  eng::Log::Warning("AccessibilityPrefs: stored " + std::string(key) + " " + std::to_string(v) +
                    " is not 0 or 1; off is used");
  return false;
}

}  // namespace

int AccessibilityPrefs::TextSize() {
  const int v = PlayerPrefs::GetInt(kTextSize, kDefaultTextSize);
  if (KnownTextSize(v)) return v;
  eng::Log::Warning("AccessibilityPrefs: stored TextSize " + std::to_string(v) +
                    " is not 100, 125 or 150; 100 is used");
  return kDefaultTextSize;
}

void AccessibilityPrefs::SetTextSize(int percent) {
  // Checked before the write, so asking for 110 stores 100 and TextSize() finds a known size.
  if (!KnownTextSize(percent)) {
    eng::Log::Warning("AccessibilityPrefs: text size " + std::to_string(percent) +
                      " is not 100, 125 or 150; 100 is stored");
    percent = kDefaultTextSize;
  }
  PlayerPrefs::SetInt(kTextSize, percent);
}

bool AccessibilityPrefs::ColourBlindBars() {
  return Switch(kColourBlindBars);
}
void AccessibilityPrefs::SetColourBlindBars(bool on) {
  PlayerPrefs::SetInt(kColourBlindBars, on ? 1 : 0);
}
bool AccessibilityPrefs::ReduceFlashing() {
  return Switch(kReduceFlashing);
}
void AccessibilityPrefs::SetReduceFlashing(bool on) {
  PlayerPrefs::SetInt(kReduceFlashing, on ? 1 : 0);
}
bool AccessibilityPrefs::LeftHanded() {
  return Switch(kLeftHanded);
}
void AccessibilityPrefs::SetLeftHanded(bool on) {
  PlayerPrefs::SetInt(kLeftHanded, on ? 1 : 0);
}
bool AccessibilityPrefs::HoldToRepeat() {
  return Switch(kHoldToRepeat);
}
void AccessibilityPrefs::SetHoldToRepeat(bool on) {
  PlayerPrefs::SetInt(kHoldToRepeat, on ? 1 : 0);
}

void AccessibilityPrefs::Apply() {
  // Percent to factor: 125 becomes 1.25. The cast comes first because the integer division 125 /
  // 100 would give 1.
  eng::Accessibility::textScale = static_cast<float>(TextSize()) / 100.0f;
  eng::Accessibility::patternedBars = ColourBlindBars();
  eng::Accessibility::reduceFlashing = ReduceFlashing();
  eng::Accessibility::leftHanded = LeftHanded();
  eng::Accessibility::holdToRepeat = HoldToRepeat();
}
