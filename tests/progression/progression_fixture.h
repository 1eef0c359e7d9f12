// Shared by the experience tests: the game fixture with tweens and a sound manager whose xpgain
// clip is a stand-in, and helpers to build a level table and panel widgets.
#pragma once

#include <utility>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/XpController.h"
#include "support/GameTest.h"

namespace progression_test {

// Ten rows whose targets come from `targets` (the rest 1000); health 100, 200, ... so a row's
// health names it, and row 9 (health 1000) is the full bar.
inline std::vector<PlayersLevel> Table(std::vector<float> targets, size_t rows = 10) {
  std::vector<PlayersLevel> table(rows);
  for (size_t i = 0; i < rows; ++i) {
    table[i].TargetXpToNewLevel = i < targets.size() ? targets[i] : 1000.0f;
    table[i].Health = 100.0f * static_cast<float>(i + 1);
    table[i].speed = 4.0f + 0.1f * static_cast<float>(i);
    table[i].PunchPower = 10.0f + static_cast<float>(i);
    table[i].JumpPower = 20.0f;
    table[i].LaserPower = 30.0f;
    table[i].FirePower = 99.0f;
  }
  return table;
}

class ProgressionTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    FreshEngine();
  }

  // A new engine with the tween service and a sound manager whose xpgain clip is a stand-in.
  void FreshEngine() {
    engine_.reset();
    engine_.emplace();
    engine_->AddModule(std::make_unique<eng::TweenService>());
    AddSoundManager({"xpgain"});
  }
  XpController& MakeController(std::vector<PlayersLevel> table) {
    auto& xp = eng::GameObject::Create("XpController").AddComponent<XpController>();
    xp.Palyerlevels = std::move(table);
    return xp;
  }
  eng::Text& MakeText(const char* name) {
    return eng::GameObject::Create(name).AddComponent<eng::Text>();
  }
  eng::Image& MakeImage(const char* name) {
    return eng::GameObject::Create(name).AddComponent<eng::Image>();
  }
  static void Progress(int level, float xp) {
    Constants::SetPlayerLvl(level);
    Constants::SetPlayerXp(xp);
  }
  int xpgains() const { return Count("one_shot:xpgain"); }
};

}  // namespace progression_test
