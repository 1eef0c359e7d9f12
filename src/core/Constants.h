// The player's persistent progress and settings, behind typed accessors with fixed keys and
// defaults, so no other code builds a preference key of these values itself.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/Component.h"

class Constants : public eng::Component {
  ENG_COMPONENT(Constants)

 public:
  // Build-list numbers of the three scenes. Scenes are loaded by name ("MainMenu", "GamePlay").
  enum class Scene { Splash = 0, MainMenu = 1, Gameplay = 2 };

  static constexpr int defaultCcash = 100;
  static constexpr int defaultCoins = 100;
  static constexpr int isSound = 1;                       // default of IsSound, 1 = on
  static constexpr std::string_view levelPref = "Level";  // followed by the level number
  static constexpr int totalStars = 3;
  static constexpr std::string_view levelStarPrefs = "star";  // followed by the level number

  // Level to play next, counted from 0. Lives in memory only: back to 0 when the process starts.
  static inline int selectedLevel = 0;
  // Entry i is the lowest experience of computed player level i.
  static constexpr std::array<int, 12> playerLevelExperience{
      0, 10, 110, 310, 500, 1000, 2000, 5000, 10000, 15000, 20000, 5000000};

  // Every reading goes to the store (an absent key gives the default) and every writing reaches
  // it at once; nothing is cached here.
  static int Cash();               // default 100
  static void SetCash(int value);  // a negative value is stored as 0

  static int Coins();               // default 100
  static void SetCoins(int value);  // a negative value is stored as 0

  static bool EnableRewardedBtn();  // default true
  static void SetEnableRewardedBtn(bool value);

  static bool IsAutoShoot();  // default true
  static void SetIsAutoShoot(bool value);

  static bool IsAutoRegion();  // default true
  static void SetIsAutoRegion(bool value);

  static bool IsSound();  // default true
  static void SetIsSound(bool value);

  static float SoundVal();  // effects volume 0 to 1, default 0.5
  static void SetSoundVal(float value);

  static float MusicVal();  // music volume 0 to 1, default 0.5
  static void SetMusicVal(float value);

  static int Quality();  // 0 low, 1 medium, 2 high; default 1
  static void SetQuality(int value);

  static float SensX();  // look sensitivity about the horizontal axis, default 1
  static void SetSensX(float value);

  static float SensY();  // look sensitivity about the vertical axis, default 1
  static void SetSensY(float value);

  // The fight's feel and challenge, chosen in the settings panels.
  static float CameraShake();  // strength of the camera shake 0 to 1, 0 off; default 1
  static void SetCameraShake(float value);

  static bool Haptics();  // vibrate on heavy hits and when hit; default true
  static void SetHaptics(bool value);

  static bool AimAssist();  // an attack turns towards an enemy in front; default true
  static void SetAimAssist(bool value);

  static int Difficulty();  // 0 easy, 1 normal, 2 hard; default 1, anything else reads 1
  static void SetDifficulty(int value);

  // How far behind the player the camera sits: 0 near, 1 normal, 2 far; default 1, anything
  // else reads 1.
  static int CameraDistance();
  static void SetCameraDistance(int value);

  static int PlayerLvl();  // stored player level from 0, default 0
  static void SetPlayerLvl(int value);

  static float PlayerXp();  // experience towards the next stored level, default 5
  static void SetPlayerXp(float value);

  // The level computed from PlayerXp through playerLevelExperience, 0 to 11. Experience below 0
  // gives -1: never use this as a table index directly; XpController::LevelRow clamps it.
  static int playerLevel();
  static bool isXpReached(int xplevel);
  // Level 0 is never locked; level n is unlocked once its record is non-zero.
  static bool isLevelLocked(int levelNum);
  // Unlocks level levelNum + 1. True if this call unlocked it, false if it already was.
  static bool UnlockNextLevel(int levelNum);

  // Grants what a watched rewarded video was for ("Revive", ...); every type ends with time
  // scale 1. Called by the ad manager with the reward stored by its last rewarded request.
  static void RewardedAd(std::string _rewardType, int _reward);
  // The rewards live with the ad code, above this store: the ad manager sets this hook when it
  // is created. Unset, RewardedAd grants nothing but the time scale, with a warning.
  using RewardGranter = void (*)(const std::string& rewardType, int reward);
  static inline RewardGranter rewardGranter = nullptr;

  // The grade of the stored difficulty; Normal keeps the keys of saves from before there were
  // difficulties ("star3"), Easy and Hard have their own ("star3Easy", "star3Hard").
  int GetLevelStars(int levelNumber);
  // Stores at most totalStars (counts below 0 are kept as they are) and returns what it stored.
  int setLevelStars(int levelNumber, int stars);
  int GetLevelStars(int levelNumber, int difficulty);
  int setLevelStars(int levelNumber, int stars, int difficulty);

  static constexpr int kEasy = 0, kNormal = 1, kHard = 2;
};
