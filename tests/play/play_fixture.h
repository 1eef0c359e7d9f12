// Shared by the level-play and enemy tests: the game fixture with a headless scene's modules,
// the sound manager with a stand-in for every clip, a combat controller for the alive flag and
// an experience controller with a simple level table.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "combat/attacks.h"
#include "platform/ui/Image.h"
#include "play/GameplayManager.h"
#include "progression/XpController.h"
#include "support/GameTest.h"

namespace play_test {

using game_test::kFrame;

class PlayTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    AddModules();
    AddSoundManager();

    std::vector<PlayersLevel> rows(12);
    for (size_t i = 0; i < rows.size(); ++i) {
      rows[i].TargetXpToNewLevel = 100.0f * static_cast<float>(i + 1);
      rows[i].Health = 500.0f + 50.0f * static_cast<float>(i);
      rows[i].speed = 4.0f;
    }
    auto& xp = eng::GameObject::Create("XpController").AddComponent<XpController>();
    xp.Palyerlevels = std::move(rows);

    auto& player = eng::GameObject::Create("Player");
    combat_ = &player.AddComponent<attacks>();
    combat_->SetEnabled(false);  // only its alive flag is used here
    GameplayManager::WinCondition = 0;
  }

  eng::GameObject& Point(const std::string& name, glm::vec3 at) {
    auto& o = eng::GameObject::Create(name);
    o.transform().SetPosition(at);
    return o;
  }
  static eng::Image& Bar(const std::string& name, eng::GameObject* parent = nullptr) {
    auto& image = eng::GameObject::Create(name, parent).AddComponent<eng::Image>();
    image.SetFillAmount(1.0f);
    return image;
  }
  bool alive() const { return combat_->isAlive; }

  attacks* combat_ = nullptr;
};

}  // namespace play_test
