// The accessibility settings in the store: their keys and defaults, what a stored value this
// build does not know reads as (the default, with a warning naming the key), and that Apply
// hands the stored values to the engine's live settings.
#include <gtest/gtest.h>

#include <string>

#include "core/AccessibilityPrefs.h"
#include "platform/Accessibility.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/prefs/MemoryPrefStore.h"

namespace {

using eng::PlayerPrefs;

// The engine's live settings are static and outlast a test, so TearDown resets them along with
// detaching the store.
class AccessibilityPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetStderrEnabled(false);
    PlayerPrefs::Install(&store_);
  }
  void TearDown() override {
    eng::Accessibility::Reset();
    PlayerPrefs::Install(nullptr);
    eng::Log::SetStderrEnabled(true);
  }
  eng::MemoryPrefStore store_;
};

TEST_F(AccessibilityPrefsTest, FreshInstallIsAllOffAtFullSizeAndWritesNothing) {
  EXPECT_EQ(AccessibilityPrefs::TextSize(), 100);
  EXPECT_FALSE(AccessibilityPrefs::ColourBlindBars());
  EXPECT_FALSE(AccessibilityPrefs::ReduceFlashing());
  EXPECT_FALSE(AccessibilityPrefs::LeftHanded());
  EXPECT_FALSE(AccessibilityPrefs::HoldToRepeat());
  // Reading a default must not write it back; the key stays absent until something sets it.
  EXPECT_FALSE(store_.Get("TextSize").has_value());
}

TEST_F(AccessibilityPrefsTest, EachSwitchKeepsItsOwnKeyAsOneOrZero) {
  // Pairs each setter with its getter and the exact key, so a new switch needs one more row here
  // to be covered.
  const struct {
    const char* key;
    void (*set)(bool);
    bool (*get)();
  } cases[] = {
      {"ColourBlindBars", &AccessibilityPrefs::SetColourBlindBars,
       &AccessibilityPrefs::ColourBlindBars},
      {"ReduceFlashing", &AccessibilityPrefs::SetReduceFlashing,
       &AccessibilityPrefs::ReduceFlashing},
      {"LeftHanded", &AccessibilityPrefs::SetLeftHanded, &AccessibilityPrefs::LeftHanded},
      {"HoldToRepeat", &AccessibilityPrefs::SetHoldToRepeat, &AccessibilityPrefs::HoldToRepeat},
  };
  for (const auto& c : cases) {
    c.set(true);
    // The fallback of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 1) << c.key;
    EXPECT_TRUE(c.get()) << c.key;
    // The others stay off: no two switches share a key.
    int on = 0;
    // Counts the switches that read as on. Only the one just set may do so, and it is turned off
    // again before the next round.
    for (const auto& other : cases) on += other.get();
    EXPECT_EQ(on, 1) << c.key;
    c.set(false);
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 0) << c.key;
  }
}

TEST_F(AccessibilityPrefsTest, UnknownStoredValuesReadAsTheDefaultWithAWarning) {
  // Text size takes set steps, not a range: 125 and 150 are known, while 130 lies between them and
  // is refused. A switch knows 0 and 1 only, so 2, -1 and 99 warn.
  const struct {
    const char* key;
    int stored;
    bool warns;
  } cases[] = {
      {"TextSize", 125, false}, {"TextSize", 150, false},   {"TextSize", 130, true},
      {"TextSize", 0, true},    {"TextSize", -150, true},   {"ColourBlindBars", 2, true},
      {"LeftHanded", -1, true}, {"HoldToRepeat", 1, false}, {"ReduceFlashing", 99, true},
  };
  for (const auto& c : cases) {
    // Each row starts from an empty store, so a warning can only be about the key under test.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(c.key, c.stored);
    eng::LogCapture log;
    AccessibilityPrefs::Apply();
    EXPECT_EQ(log.Contains(std::string("stored ") + c.key), c.warns) << c.key << " " << c.stored;
    if (std::string(c.key) == "TextSize") {
      // The stored percentage becomes a factor: 125 gives 1.25, while the unknown 130 falls back
      // to 100 and gives 1.
      EXPECT_FLOAT_EQ(eng::Accessibility::textScale, c.warns ? 1.0f : c.stored / 100.0f);
    }
  }
  // A text size from a float written by hand is no int: the default, as any mistyped read.
  PlayerPrefs::DeleteAll();
  // The type counts as well as the number: 150 would be a valid size as an int.
  PlayerPrefs::SetFloat("TextSize", 150.0f);
  EXPECT_EQ(AccessibilityPrefs::TextSize(), 100);
}

TEST_F(AccessibilityPrefsTest, AnUnknownTextSizeToStoreIsAWarningAndStoresFullSize) {
  eng::LogCapture log;
  // The fallback is full size, not the nearest known size, so 200 is stored as 100 and not as 150.
  AccessibilityPrefs::SetTextSize(200);
  EXPECT_TRUE(log.Contains("text size 200"));
  EXPECT_EQ(PlayerPrefs::GetInt("TextSize", -1), 100);
}

TEST_F(AccessibilityPrefsTest, ApplyHandsTheStoreToTheEngine) {
  AccessibilityPrefs::SetTextSize(150);
  AccessibilityPrefs::SetColourBlindBars(true);
  AccessibilityPrefs::SetReduceFlashing(true);
  AccessibilityPrefs::SetLeftHanded(true);
  AccessibilityPrefs::SetHoldToRepeat(true);
  // The setters fill the store; Apply is the step that carries the values over to the engine, so
  // the live settings are checked after it.
  AccessibilityPrefs::Apply();
  EXPECT_FLOAT_EQ(eng::Accessibility::textScale, 1.5f);
  EXPECT_TRUE(eng::Accessibility::patternedBars);
  EXPECT_TRUE(eng::Accessibility::reduceFlashing);
  EXPECT_TRUE(eng::Accessibility::leftHanded);
  EXPECT_TRUE(eng::Accessibility::holdToRepeat);
  // With flashing reduced, the scale that flashes are multiplied by drops to the engine's reduced
  // constant.
  EXPECT_FLOAT_EQ(eng::Accessibility::FlashScale(), eng::Accessibility::kReducedFlash);
}

}  // namespace
