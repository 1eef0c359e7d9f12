#include "core/Constants.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"

using eng::PlayerPrefs;

namespace {

// The keys are part of every installed game's saved data: a changed spelling loses progress.
constexpr std::string_view kCash = "Cash";
constexpr std::string_view kCoins = "Coins";
constexpr std::string_view kEnableRewardedBtn = "enableRewardedBtn";
constexpr std::string_view kIsAutoShoot = "IsAutoShoot";
constexpr std::string_view kIsAutoRegion = "IsAutoRegion";
constexpr std::string_view kIsSound = "IsSound";
constexpr std::string_view kSoundVal = "SoundVal";
constexpr std::string_view kMusicVal = "MusicVal";
constexpr std::string_view kQuality = "Quality";
constexpr std::string_view kSensX = "SensX";
constexpr std::string_view kSensY = "SensY";
constexpr std::string_view kPlayerLvl = "Playerlvl";
constexpr std::string_view kCameraShake = "CameraShake";
constexpr std::string_view kHaptics = "Haptics";
constexpr std::string_view kAimAssist = "AimAssist";
constexpr std::string_view kDifficulty = "Difficulty";
constexpr std::string_view kCameraDistance = "CameraDistance";
constexpr std::string_view kPlayerXp = "PlayerXp";

constexpr float kDefaultVolume = 0.5f;
constexpr int kDefaultQuality = 1;
constexpr float kDefaultSensitivity = 1.0f;
constexpr int kDefaultPlayerLvl = 0;
constexpr float kDefaultPlayerXp = 5.0f;
constexpr float kDefaultCameraShake = 1.0f;

// Booleans are kept as the integers 1 and 0, which is what existing saves hold.
bool GetBool(std::string_view key, bool def) {
  return PlayerPrefs::GetInt(key, def ? 1 : 0) != 0;
}
void SetBool(std::string_view key, bool value) {
  PlayerPrefs::SetInt(key, value ? 1 : 0);
}

std::string LevelKey(std::string_view prefix, int level) {
  return std::string(prefix) + std::to_string(level);
}

}  // namespace

int Constants::Cash() {
  return PlayerPrefs::GetInt(kCash, defaultCcash);
}
void Constants::SetCash(int value) {
  PlayerPrefs::SetInt(kCash, std::max(value, 0));
}
int Constants::Coins() {
  return PlayerPrefs::GetInt(kCoins, defaultCoins);
}
void Constants::SetCoins(int value) {
  PlayerPrefs::SetInt(kCoins, std::max(value, 0));
}

bool Constants::EnableRewardedBtn() {
  return GetBool(kEnableRewardedBtn, true);
}
void Constants::SetEnableRewardedBtn(bool value) {
  SetBool(kEnableRewardedBtn, value);
}
bool Constants::IsAutoShoot() {
  return GetBool(kIsAutoShoot, true);
}
void Constants::SetIsAutoShoot(bool value) {
  SetBool(kIsAutoShoot, value);
}
bool Constants::IsAutoRegion() {
  return GetBool(kIsAutoRegion, true);
}
void Constants::SetIsAutoRegion(bool value) {
  SetBool(kIsAutoRegion, value);
}
bool Constants::IsSound() {
  return GetBool(kIsSound, isSound != 0);
}
void Constants::SetIsSound(bool value) {
  SetBool(kIsSound, value);
}

float Constants::SoundVal() {
  return PlayerPrefs::GetFloat(kSoundVal, kDefaultVolume);
}
void Constants::SetSoundVal(float value) {
  PlayerPrefs::SetFloat(kSoundVal, value);
}
float Constants::MusicVal() {
  return PlayerPrefs::GetFloat(kMusicVal, kDefaultVolume);
}
void Constants::SetMusicVal(float value) {
  PlayerPrefs::SetFloat(kMusicVal, value);
}
int Constants::Quality() {
  return PlayerPrefs::GetInt(kQuality, kDefaultQuality);
}
void Constants::SetQuality(int value) {
  PlayerPrefs::SetInt(kQuality, value);
}
float Constants::SensX() {
  return PlayerPrefs::GetFloat(kSensX, kDefaultSensitivity);
}
void Constants::SetSensX(float value) {
  PlayerPrefs::SetFloat(kSensX, value);
}
float Constants::SensY() {
  return PlayerPrefs::GetFloat(kSensY, kDefaultSensitivity);
}
void Constants::SetSensY(float value) {
  PlayerPrefs::SetFloat(kSensY, value);
}
float Constants::CameraShake() {
  const float v = PlayerPrefs::GetFloat(kCameraShake, kDefaultCameraShake);
  // A stored value out of range (an edited or foreign save) must not throw the camera about.
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : kDefaultCameraShake;
}
void Constants::SetCameraShake(float value) {
  PlayerPrefs::SetFloat(kCameraShake, value);
}
bool Constants::Haptics() {
  return GetBool(kHaptics, true);
}
void Constants::SetHaptics(bool value) {
  SetBool(kHaptics, value);
}
bool Constants::AimAssist() {
  return GetBool(kAimAssist, true);
}
void Constants::SetAimAssist(bool value) {
  SetBool(kAimAssist, value);
}
int Constants::Difficulty() {
  const int v = PlayerPrefs::GetInt(kDifficulty, kNormal);
  return v >= kEasy && v <= kHard ? v : kNormal;
}
void Constants::SetDifficulty(int value) {
  PlayerPrefs::SetInt(kDifficulty, value >= kEasy && value <= kHard ? value : kNormal);
}
int Constants::CameraDistance() {
  const int v = PlayerPrefs::GetInt(kCameraDistance, 1);
  return v >= 0 && v <= 2 ? v : 1;
}
void Constants::SetCameraDistance(int value) {
  PlayerPrefs::SetInt(kCameraDistance, value >= 0 && value <= 2 ? value : 1);
}
int Constants::PlayerLvl() {
  return PlayerPrefs::GetInt(kPlayerLvl, kDefaultPlayerLvl);
}
void Constants::SetPlayerLvl(int value) {
  PlayerPrefs::SetInt(kPlayerLvl, value);
}
float Constants::PlayerXp() {
  return PlayerPrefs::GetFloat(kPlayerXp, kDefaultPlayerXp);
}
void Constants::SetPlayerXp(float value) {
  PlayerPrefs::SetFloat(kPlayerXp, value);
}

int Constants::playerLevel() {
  const float xp = PlayerXp();
  for (size_t i = 0; i < playerLevelExperience.size(); ++i)
    if (static_cast<float>(playerLevelExperience[i]) > xp) return static_cast<int>(i) - 1;
  return static_cast<int>(playerLevelExperience.size()) - 1;
}

bool Constants::isXpReached(int xplevel) {
  return playerLevel() >= xplevel;
}

bool Constants::isLevelLocked(int levelNum) {
  if (levelNum == 0) return false;
  return PlayerPrefs::GetInt(LevelKey(levelPref, levelNum), 0) == 0;
}

bool Constants::UnlockNextLevel(int levelNum) {
  const std::string key = LevelKey(levelPref, levelNum + 1);
  if (PlayerPrefs::GetInt(key, 0) != 0) return false;
  PlayerPrefs::SetInt(key, 1);
  return true;
}

void Constants::RewardedAd(std::string _rewardType, int _reward) {
  if (rewardGranter) {
    rewardGranter(_rewardType, _reward);
    return;
  }
  eng::Log::Warning("Constants: no ad manager to grant the reward '" + _rewardType + "'");
  eng::Time::SetTimeScale(1);
}

namespace {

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
  const int stored = std::min(stars, totalStars);
  PlayerPrefs::SetInt(StarKey(levelNumber, difficulty), stored);
  return stored;
}

const eng::OpTable& Constants::Ops() const {
  using Get = int (Constants::*)(int);
  using Set = int (Constants::*)(int, int);
  static const eng::OpTable t{
      eng::Op<static_cast<Get>(&Constants::GetLevelStars)>("GetLevelStars"),
      eng::Op<static_cast<Set>(&Constants::setLevelStars)>("setLevelStars")};
  return t;
}
