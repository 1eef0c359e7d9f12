// The progress store: defaults on a fresh install, the exact keys and stored types (a changed
// key silently loses every player's saved progress), the computed level and the level records.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/prefs/MemoryPrefStore.h"

namespace {

using eng::PlayerPrefs;
using eng::PrefValue;

// Each test gets its own empty store, so every one starts as a fresh install. The accessors are
// static and reach the store through PlayerPrefs.
class ConstantsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetStderrEnabled(false);
    PlayerPrefs::Install(&store_);
  }
  void TearDown() override {
    PlayerPrefs::Install(nullptr);
    eng::Log::SetStderrEnabled(true);
  }
  // Reads the raw entry past the accessors, so a test can tell an absent key from a stored zero
  // and see the value before any default or clamping is applied.
  std::optional<PrefValue> Stored(std::string_view key) const { return store_.Get(key); }

  eng::MemoryPrefStore store_;
};

TEST_F(ConstantsTest, FreshInstallReadsDefaultsAndWritesNothing) {
  EXPECT_FLOAT_EQ(Constants::PlayerXp(), 5.0f);
  // PlayerLvl is a stored number, whereas playerLevel is worked out from the XP. The starting 5 XP
  // is below the first step at 10, so that level is 0 too.
  EXPECT_EQ(Constants::PlayerLvl(), 0);
  EXPECT_EQ(Constants::playerLevel(), 0);
  EXPECT_EQ(Constants::Cash(), 100);
  EXPECT_EQ(Constants::Coins(), 100);
  EXPECT_TRUE(Constants::EnableRewardedBtn());
  EXPECT_TRUE(Constants::IsAutoShoot());
  EXPECT_TRUE(Constants::IsAutoRegion());
  EXPECT_TRUE(Constants::IsSound());
  EXPECT_FLOAT_EQ(Constants::SoundVal(), 0.5f);
  EXPECT_FLOAT_EQ(Constants::MusicVal(), 0.5f);
  EXPECT_EQ(Constants::Quality(), 1);
  EXPECT_FLOAT_EQ(Constants::SensX(), 1.0f);
  EXPECT_FLOAT_EQ(Constants::SensY(), 1.0f);
  EXPECT_FLOAT_EQ(Constants::CameraShake(), 1.0f);
  EXPECT_TRUE(Constants::Haptics());
  EXPECT_TRUE(Constants::AimAssist());
  EXPECT_EQ(Constants::Difficulty(), Constants::kNormal);
  EXPECT_EQ(Constants::CameraDistance(), 1);
  EXPECT_EQ(Constants::selectedLevel, 0);
  EXPECT_TRUE(Constants::isXpReached(0));
  EXPECT_FALSE(Constants::isXpReached(1));
  EXPECT_FALSE(Constants::isLevelLocked(0));
  EXPECT_TRUE(Constants::isLevelLocked(1));
  // None of the reads above may leave a default behind in the store.
  EXPECT_TRUE(store_.All().empty());
}

// One row per setter: the call, the key and value expected in the store, and a check through the
// getter. Keys are spelled exactly as saved, which is not always the property's name: PlayerLvl is
// kept under "Playerlvl".
struct KeyCase {
  const char* property;
  std::function<void()> write;
  std::string key;
  // The literal's type matters: counts, switches and choices are ints, with a switch as 0 or 1,
  // and volumes, sensitivities, shake and XP are floats.
  PrefValue stored;
  std::function<bool()> readsBack;
};

TEST_F(ConstantsTest, EveryPropertyWritesItsOwnKeyWithItsType) {
  const std::vector<KeyCase> cases = {
      {"Cash", [] { Constants::SetCash(250); }, "Cash", 250,
       [] { return Constants::Cash() == 250; }},
      {"Coins", [] { Constants::SetCoins(7); }, "Coins", 7, [] { return Constants::Coins() == 7; }},
      {"EnableRewardedBtn", [] { Constants::SetEnableRewardedBtn(false); }, "enableRewardedBtn", 0,
       [] { return !Constants::EnableRewardedBtn(); }},
      {"IsAutoShoot true", [] { Constants::SetIsAutoShoot(true); }, "IsAutoShoot", 1,
       [] { return Constants::IsAutoShoot(); }},
      {"IsAutoShoot false", [] { Constants::SetIsAutoShoot(false); }, "IsAutoShoot", 0,
       [] { return !Constants::IsAutoShoot(); }},
      {"IsAutoRegion", [] { Constants::SetIsAutoRegion(false); }, "IsAutoRegion", 0,
       [] { return !Constants::IsAutoRegion(); }},
      {"IsSound", [] { Constants::SetIsSound(false); }, "IsSound", 0,
       [] { return !Constants::IsSound(); }},
      {"SoundVal", [] { Constants::SetSoundVal(0.25f); }, "SoundVal", 0.25f,
       [] { return Constants::SoundVal() == 0.25f; }},
      {"MusicVal", [] { Constants::SetMusicVal(0.75f); }, "MusicVal", 0.75f,
       [] { return Constants::MusicVal() == 0.75f; }},
      {"Quality", [] { Constants::SetQuality(2); }, "Quality", 2,
       [] { return Constants::Quality() == 2; }},
      {"SensX", [] { Constants::SetSensX(1.5f); }, "SensX", 1.5f,
       [] { return Constants::SensX() == 1.5f; }},
      {"SensY", [] { Constants::SetSensY(0.5f); }, "SensY", 0.5f,
       [] { return Constants::SensY() == 0.5f; }},
      {"PlayerLvl", [] { Constants::SetPlayerLvl(3); }, "Playerlvl", 3,
       [] { return Constants::PlayerLvl() == 3; }},
      {"PlayerXp", [] { Constants::SetPlayerXp(12.5f); }, "PlayerXp", 12.5f,
       [] { return Constants::PlayerXp() == 12.5f; }},
      {"CameraShake", [] { Constants::SetCameraShake(0.0f); }, "CameraShake", 0.0f,
       [] { return Constants::CameraShake() == 0.0f; }},
      {"Haptics", [] { Constants::SetHaptics(false); }, "Haptics", 0,
       [] { return !Constants::Haptics(); }},
      {"AimAssist", [] { Constants::SetAimAssist(false); }, "AimAssist", 0,
       [] { return !Constants::AimAssist(); }},
      {"Difficulty", [] { Constants::SetDifficulty(Constants::kHard); }, "Difficulty", 2,
       [] { return Constants::Difficulty() == Constants::kHard; }},
      {"Difficulty out of range", [] { Constants::SetDifficulty(7); }, "Difficulty", 1,
       [] { return Constants::Difficulty() == Constants::kNormal; }},
      {"CameraDistance", [] { Constants::SetCameraDistance(2); }, "CameraDistance", 2,
       [] { return Constants::CameraDistance() == 2; }},
      {"CameraDistance out of range", [] { Constants::SetCameraDistance(-1); }, "CameraDistance", 1,
       [] { return Constants::CameraDistance() == 1; }},
  };
  for (const auto& c : cases) {
    // Starting from an empty store, the size check of 1 shows that the setter wrote its own key
    // and no other.
    store_.DeleteAll();
    c.write();
    auto all = store_.All();
    ASSERT_EQ(all.size(), 1u) << c.property;
    EXPECT_EQ(all[0].first, c.key) << c.property;
    // The out-of-range rows show that the setter corrects the value before storing it: difficulty
    // 7 and camera distance -1 are both saved as the default 1.
    EXPECT_EQ(all[0].second, c.stored) << c.property;
    EXPECT_TRUE(c.readsBack()) << c.property;
  }
}

// The level is the highest one whose XP threshold has been reached, and a threshold counts as
// reached when it is met exactly: 9.99 is level 0 and 10 is level 1. Negative XP reaches not even
// level 0 and gives -1. The table ends at level 11, so 9000000 XP still gives 11.
TEST_F(ConstantsTest, PlayerLevelFollowsTheThresholdTable) {
  struct Case {
    float xp;
    int level;
  };
  const Case cases[] = {
      {-1.0f, -1},    {0.0f, 0},        {9.99f, 0},       {10.0f, 1},
      {109.5f, 1},    {110.0f, 2},      {310.0f, 3},      {19999.0f, 9},
      {20000.0f, 10}, {4999999.0f, 10}, {5000000.0f, 11}, {9000000.0f, 11},
  };
  for (const auto& c : cases) {
    Constants::SetPlayerXp(c.xp);
    EXPECT_EQ(Constants::playerLevel(), c.level) << "xp " << c.xp;
    EXPECT_TRUE(Constants::isXpReached(c.level)) << "xp " << c.xp;
    // One past the computed level must not be reached, including 12, which lies beyond the last
    // row of the table.
    EXPECT_FALSE(Constants::isXpReached(c.level + 1)) << "xp " << c.xp;
  }
}

TEST_F(ConstantsTest, CashAndCoinsNeverStoreANegativeAmount) {
  struct Case {
    int written;
    int stored;
  };
  // -20 and -1 are stored as 0, while 0 and 250 pass unchanged, so the limit applies to negative
  // amounts alone.
  for (const Case c : {Case{-20, 0}, Case{-1, 0}, Case{0, 0}, Case{250, 250}}) {
    Constants::SetCash(c.written);
    Constants::SetCoins(c.written);
    EXPECT_EQ(Stored("Cash"), PrefValue(c.stored)) << c.written;
    EXPECT_EQ(Stored("Coins"), PrefValue(c.stored)) << c.written;
  }
}

TEST_F(ConstantsTest, UnlockingALevelHappensOnce) {
  EXPECT_TRUE(Constants::isLevelLocked(1));
  // The argument is the level just finished; the record written is that of the next one, Level1
  // here. The result is true only when this call did the unlocking, so the repeat below returns
  // false.
  EXPECT_TRUE(Constants::UnlockNextLevel(0));
  EXPECT_EQ(Stored("Level1"), PrefValue(1));
  EXPECT_FALSE(Constants::isLevelLocked(1));
  EXPECT_FALSE(Constants::UnlockNextLevel(0));
  EXPECT_TRUE(Constants::isLevelLocked(2));

  // Any non-zero record counts as unlocked and is left as it is.
  store_.Set("Level12", 7);
  EXPECT_FALSE(Constants::isLevelLocked(12));
  EXPECT_FALSE(Constants::UnlockNextLevel(11));
  EXPECT_EQ(Stored("Level12"), PrefValue(7));

  // Level 0 is playable whatever its record says.
  store_.Set("Level0", 0);
  EXPECT_FALSE(Constants::isLevelLocked(0));
}

TEST_F(ConstantsTest, StarsAreCappedAtThreeThroughTheComponentAndByName) {
  // An engine has to exist here because the component is attached to a game object.
  eng::Engine engine;
  auto& constants = eng::GameObject::Create("Constants").AddComponent<Constants>();

  EXPECT_EQ(constants.GetLevelStars(7), 0);
  // The return value is the number stored after the cap, not the one passed in: 5 comes back as 3.
  EXPECT_EQ(constants.setLevelStars(4, 5), 3);
  EXPECT_EQ(Stored("star4"), PrefValue(3));
  EXPECT_EQ(constants.GetLevelStars(4), 3);
  EXPECT_EQ(constants.setLevelStars(2, 2), 2);
  // The cap works at the upper end only; a negative count is stored and read back as it is.
  EXPECT_EQ(constants.setLevelStars(1, -1), -1);
  EXPECT_EQ(constants.GetLevelStars(1), -1);

  eng::OpValue result;
  // Level 6 with 9 stars. The call by operation id must apply the same cap as the direct call, so
  // 3 is returned and stored.
  const eng::OpValue args[] = {6, 9};
  ASSERT_TRUE(constants.Call(eng::OpIdOf("setLevelStars"), args, &result));
  EXPECT_EQ(result, eng::OpValue(3));
  EXPECT_EQ(Stored("star6"), PrefValue(3));
}

TEST_F(ConstantsTest, EachDifficultyKeepsItsOwnStarsAndNormalKeepsTheOldKeys) {
  // The star methods need only the store, so a plain object works without an engine.
  Constants constants;
  // The key without a suffix belongs to Normal, so stars saved under it stay readable; Hard and
  // Easy add their name to the key.
  store_.Set("star2", 2);  // won before there were difficulties
  EXPECT_EQ(constants.GetLevelStars(2), 2);
  // When no difficulty is passed, the stored one picks the key. Level 2 now reads "star2Hard",
  // which has no record, hence 0.
  Constants::SetDifficulty(Constants::kHard);
  EXPECT_EQ(constants.GetLevelStars(2), 0);
  constants.setLevelStars(2, 1);
  EXPECT_EQ(Stored("star2Hard"), PrefValue(1));
  EXPECT_EQ(constants.GetLevelStars(2, Constants::kNormal), 2);
  // An explicit difficulty overrides the current one without changing it, so the last read still
  // gives the Hard record. Level 2 ends with 2 stars on Normal, 1 on Hard and 3 on Easy.
  constants.setLevelStars(2, 3, Constants::kEasy);
  EXPECT_EQ(Stored("star2Easy"), PrefValue(3));
  EXPECT_EQ(constants.GetLevelStars(2), 1);
}

TEST_F(ConstantsTest, StoredFightSettingsOutOfRangeReadAsSafeValues) {
  // Written past the setters, which would have corrected the values, to test the check made on
  // reading. The shake is a range and goes to its nearest end, 40 to 1 and -2 to 0. Difficulty and
  // camera distance are choices, so an unknown number gives the default 1.
  store_.Set("CameraShake", 40.0f);
  store_.Set("Difficulty", -3);
  EXPECT_FLOAT_EQ(Constants::CameraShake(), 1.0f);
  EXPECT_EQ(Constants::Difficulty(), Constants::kNormal);
  store_.Set("CameraShake", -2.0f);
  EXPECT_FLOAT_EQ(Constants::CameraShake(), 0.0f);
  store_.Set("CameraDistance", 5);
  EXPECT_EQ(Constants::CameraDistance(), 1);
}

}  // namespace
