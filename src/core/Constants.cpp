/*
 * Keeps the player's progress and settings in PlayerPrefs. One macro table generates a getter and
 * a setter per value: the getter reads with a default and passes the result through a read rule,
 * the setter applies a write rule before storing. Level unlocks and stars use keys built from a
 * prefix and a number, and the computed level is derived from the stored experience. Rewards go to
 * a hook that other code sets.
 */
#include "core/Constants.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"

using eng::PlayerPrefs;

namespace {

// Booleans are kept as the integers 1 and 0, which is what existing saves hold.
template <class T>
T Read(std::string_view key, T fallback) {
  // The type picks the store call at compile time, and anything other than bool or int is read as
  // a float. For a bool, every non-zero integer counts as true.
  if constexpr (std::is_same_v<T, bool>)
    return PlayerPrefs::GetInt(key, fallback ? 1 : 0) != 0;
  else if constexpr (std::is_same_v<T, int>)
    return PlayerPrefs::GetInt(key, fallback);
  else
    return PlayerPrefs::GetFloat(key, fallback);
}
template <class T>
void Write(std::string_view key, T value) {
  // Must pick the same kind of entry as Read does for each type, or a value would be written as
  // one kind and read as another.
  if constexpr (std::is_same_v<T, bool>)
    PlayerPrefs::SetInt(key, value ? 1 : 0);
  else if constexpr (std::is_same_v<T, int>)
    PlayerPrefs::SetInt(key, value);
  else
    PlayerPrefs::SetFloat(key, value);
}

// The rules applied on reading or writing a value.
template <class T>
T Kept(T value) {
  // The rule for values that need none: a Quality of 9 is stored and read back as 9.
  return value;
}
int NonNegative(int value) {
  // The table uses this on writing only: SetCash(-20) stores 0, but a negative number already in
  // the store is read as it is.
  return std::max(value, 0);
}
// A stored shake out of range (an edited or foreign save) must not throw the camera about; one
// that is not a number reads as the default, full strength.
float ShakeStrength(float value) {
  // The finite test is needed because clamping would not repair a NaN. Both infinities give 1 as
  // well, while 1.7 becomes 1 and -0.3 becomes 0.
  return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 1.0f;
}
// Difficulty and camera distance: 0, 1 or 2, anything else the middle one.
int ThreeSteps(int value) {
  // A stored -1 gives 1, not the nearest end 0 as clamping would.
  return value >= 0 && value <= 2 ? value : 1;
}

std::string LevelKey(std::string_view prefix, int level) {
  return std::string(prefix) + std::to_string(level);
}

}  // namespace

// Every stored value: accessor, type, key, default, rule on reading, rule on writing. The keys
// are part of every installed game's saved data: a changed spelling loses progress.
#define CONSTANTS_STORED_VALUES(X)                                    \
  X(Cash, int, "Cash", defaultCcash, Kept, NonNegative)               \
  X(Coins, int, "Coins", defaultCoins, Kept, NonNegative)             \
  X(EnableRewardedBtn, bool, "enableRewardedBtn", true, Kept, Kept)   \
  X(IsAutoShoot, bool, "IsAutoShoot", true, Kept, Kept)               \
  X(IsAutoRegion, bool, "IsAutoRegion", true, Kept, Kept)             \
  X(IsSound, bool, "IsSound", isSound != 0, Kept, Kept)               \
  X(SoundVal, float, "SoundVal", 0.5f, Kept, Kept)                    \
  X(MusicVal, float, "MusicVal", 0.5f, Kept, Kept)                    \
  X(Quality, int, "Quality", 1, Kept, Kept)                           \
  X(SensX, float, "SensX", 1.0f, Kept, Kept)                          \
  X(SensY, float, "SensY", 1.0f, Kept, Kept)                          \
  X(CameraShake, float, "CameraShake", 1.0f, ShakeStrength, Kept)     \
  X(Haptics, bool, "Haptics", true, Kept, Kept)                       \
  X(AimAssist, bool, "AimAssist", true, Kept, Kept)                   \
  X(Difficulty, int, "Difficulty", kNormal, ThreeSteps, ThreeSteps)   \
  X(CameraDistance, int, "CameraDistance", 1, ThreeSteps, ThreeSteps) \
  X(PlayerLvl, int, "Playerlvl", 0, Kept, Kept)                       \
  X(PlayerXp, float, "PlayerXp", 5.0f, Kept, Kept)

// Turns one table row into two member definitions, so a new row also needs both declared in the
// class. With the Cash row, SetCash(-5) becomes Write<int>("Cash", NonNegative(-5)).
#define CONSTANTS_ACCESSORS(name, T, key, fallback, onRead, onWrite) \
  T Constants::name() {                                              \
    return onRead(Read<T>(key, fallback));                           \
  }                                                                  \
  void Constants::Set##name(T value) {                               \
    Write<T>(key, onWrite(value));                                   \
  }

CONSTANTS_STORED_VALUES(CONSTANTS_ACCESSORS)

#undef CONSTANTS_ACCESSORS
#undef CONSTANTS_STORED_VALUES

int Constants::playerLevel() {
  // Finds the first threshold above the experience and steps back one, so the table must stay in
  // ascending order. With 150, entries 0, 10 and 110 are passed and 310 at index 3 stops the loop,
  // giving 2; exactly 110 also gives 2.
  const float xp = PlayerXp();
  for (size_t i = 0; i < playerLevelExperience.size(); ++i)
    if (static_cast<float>(playerLevelExperience[i]) > xp) return static_cast<int>(i) - 1;
  // No threshold lies above the experience, so the last level, 11, is reached.
  return static_cast<int>(playerLevelExperience.size()) - 1;
}

bool Constants::isXpReached(int xplevel) {
  return playerLevel() >= xplevel;
}

bool Constants::isLevelLocked(int levelNum) {
  // Unlocking counts from level 1, as UnlockNextLevel(0) writes "Level1", so level 0 is answered
  // without looking for a record.
  if (levelNum == 0) return false;
  return PlayerPrefs::GetInt(LevelKey(levelPref, levelNum), 0) == 0;
}

bool Constants::UnlockNextLevel(int levelNum) {
  const std::string key = LevelKey(levelPref, levelNum + 1);
  // For level 2 the key is "Level3", the one isLevelLocked(3) reads. Testing it first makes a
  // repeated win return false and write nothing.
  if (PlayerPrefs::GetInt(key, 0) != 0) return false;
  PlayerPrefs::SetInt(key, 1);
  return true;
}

void Constants::RewardedAd(std::string _rewardType, int _reward) {
  // With a hook set, the time scale is left to the hook. The reset below serves the unset case,
  // where a scale of 0 would otherwise keep the game standing still.
  if (rewardGranter) {
    rewardGranter(_rewardType, _reward);
    return;
  }
  eng::Log::Warning("Constants: no ad manager to grant the reward '" + _rewardType + "'");
  eng::Time::SetTimeScale(1);
}

namespace {

// A difficulty other than kEasy or kHard, even an unknown number, shares the plain key with
// Normal.
std::string StarKey(int level, int difficulty) {
  std::string key = LevelKey(Constants::levelStarPrefs, level);
  if (difficulty == Constants::kEasy) key += "Easy";
  if (difficulty == Constants::kHard) key += "Hard";
  return key;
}

}  // namespace

int Constants::GetLevelStars(int levelNumber) {
  return GetLevelStars(levelNumber, Difficulty());
}

int Constants::setLevelStars(int levelNumber, int stars) {
  return setLevelStars(levelNumber, stars, Difficulty());
}

int Constants::GetLevelStars(int levelNumber, int difficulty) {
  return PlayerPrefs::GetInt(StarKey(levelNumber, difficulty), 0);
}

int Constants::setLevelStars(int levelNumber, int stars, int difficulty) {
  // Caps the count, so 5 is stored as 3, but does not compare it with the earlier grade: storing 1
  // after 3 leaves 1. A caller that wants to keep the best grade must check GetLevelStars first.
  const int stored = std::min(stars, totalStars);
  PlayerPrefs::SetInt(StarKey(levelNumber, difficulty), stored);
  return stored;
}

const eng::OpTable& Constants::Ops() const {
  using Get = int (Constants::*)(int);
  using Set = int (Constants::*)(int, int);
  // The casts choose the overloads that follow the stored difficulty, since the bare address of an
  // overloaded method is ambiguous.
  static const eng::OpTable t{
      eng::Op<static_cast<Get>(&Constants::GetLevelStars)>("GetLevelStars"),
      eng::Op<static_cast<Set>(&Constants::setLevelStars)>("setLevelStars")};
  return t;
}
