// A built-in player for demos and soak runs. It plays through the same doors a person uses:
// it answers the consent popup, starts a level from the main menu, and in a level writes the
// player's input state (walk to the nearest live enemy, keep it in front, lock the big monster,
// use every attack the cooldowns allow, roll out of a telegraphed blow when the roll is free),
// accepts the revive offer and moves on to the next level after a win.
#pragma once

#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class GameObject;
class NpcAi;
}  // namespace eng
class GamePlayUi;
class GameplayManager;
class PlayerInputState;
class attacks;

class AutoPlayer : public eng::Behaviour {
  ENG_COMPONENT(AutoPlayer)

 public:
  void Update() override;

  float reactionSeconds = 0.6f;  // s a person takes to answer a panel that appears
  float meleeRange = 3.2f;       // m: punch and jump attack inside this distance
  float fireRange = 6.0f;        // m: fire breath inside this distance
  float beamRange = 11.0f;       // m: beam inside this distance
  float facingDegrees = 25.0f;   // attacks only once the target is this close to straight ahead
  float lookGain = 4.0f;         // look rate per degree of error, degrees per second
  float dodgeLead = 0.2f;        // s before a telegraphed blow lands that it rolls away
  float dodgeMargin = 1.0f;      // m beyond the blow's reach still worth a roll
  float holdForBlow = 0.9f;      // s: a blow landing this soon keeps it from starting an attack
  float lockRange = 25.0f;       // m: a big monster nearer than this is locked
  float lockDegrees = 12.0f;     // ...once it is this close to the middle of the view
  float winPanelSeconds = 6.0f;  // s spent on the win panel (the level-up reveal) before moving on

  // What the bot has done; the trace gets an "autoplay" event for each.
  int levelsStarted() const { return levelsStarted_; }
  int wins() const { return wins_; }
  int deaths() const { return deaths_; }

 private:
  void PlaySplash();
  void PlayMainMenu();
  void PlayLevel();
  // True while a full-screen advert covers the game: the bot waits for its Close and taps it.
  bool WatchAdvert();
  // True while a panel asked for an answer (the bot waits, then answers it).
  bool AnswerPanels(attacks& combat);
  void Fight(PlayerInputState& input, eng::GameObject& player);
  // Rolls away from a telegraphed blow about to land, when the dodge can go; true if it rolled.
  bool Dodge(PlayerInputState& input, eng::GameObject& player, float cameraYaw);
  // An enemy's wind-up: the blow of its attack `attack` lands at `hitAt` (game seconds).
  void WindUp(eng::NpcAi& ai, size_t attack, double hitAt);
  // Locks the big monster it is after once that stands near the middle of the view.
  void Lock(eng::GameObject& player, eng::NpcAi& enemy, float relative, float distance);
  void GatherEnemies();
  eng::NpcAi* NearestEnemy(const glm::vec3& from) const;
  // Waits reactionSeconds on a screen before acting on it; true once the wait is over.
  bool Ready(std::string_view screen, float seconds);
  void Note(std::string_view what, int level);
  void NoteDeath();

  struct Enemy {
    eng::Ref<eng::NpcAi> ai;
    bool small = false;
  };
  static constexpr float kGatherSeconds = 1.0f;  // s of a run in which the enemies are gathered
  static constexpr const char* kAdvertPath = "DontDestroyOnLoad/AdOverlay/FullScreen";

  eng::Ref<eng::NpcAi> threat_;              // the soonest blow winding up, if any
  double threatAt_ = 0.0;                    // game seconds at which it lands
  float threatReach_ = 0.0f;                 // metres it reaches
  std::vector<eng::Ref<eng::NpcAi>> heard_;  // enemies whose wind-ups it listens to
  eng::Ref<GameplayManager> level_;          // the run the bot is playing
  eng::Ref<GamePlayUi> menu_;
  eng::Ref<eng::GameObject> camera_;
  eng::Ref<eng::GameObject> advert_;  // the ad overlay's full-screen advert, once found
  float advertLookup_ = 0.0f;         // s until the next look for it while none is found
  std::vector<Enemy> enemies_;
  float runTime_ = 0.0f;     // game seconds of the current run
  std::string_view screen_;  // what the bot is waiting on, static text
  float waited_ = 0.0f;
  bool dead_ = false;
  bool won_ = false;
  int levelsStarted_ = 0;
  int wins_ = 0;
  int deaths_ = 0;
};
