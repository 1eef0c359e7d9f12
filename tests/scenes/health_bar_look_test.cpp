// Colour-blind health bars in a level: with the setting on, the player's bar turns blue, cut
// into notches with a heart, every enemy's bar (the HUD's target bar and each world bar) is
// striped, and the state document says so; off again, every bar is as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fx/HealthBarLook.h"
#include "platform/Accessibility.h"
#include "scenes/menu_scene_fixture.h"

namespace {

class HealthBarLookScene : public ::testing::Test, protected scene_test::MenuScene {
 protected:
  void SetUp() override { Start(2); }
  void TearDown() override { Stop(); }
  static std::string Pattern(const HealthBarLook& look) {
    nlohmann::json entry;
    look.Describe(entry);
    return entry["bar_pattern"];
  }
};

TEST_F(HealthBarLookScene, TheSettingPatternsEveryBarAndTurningItOffRestoresThem) {
  Frames(2);
  eng::GameObject* player = Find("GamePlay/PlayCanvas/PlayerHealth");
  ASSERT_NE(player, nullptr);
  const auto* mine = player->GetComponent<HealthBarLook>();
  ASSERT_NE(mine, nullptr);
  eng::Image* green = Find("GamePlay/PlayCanvas/PlayerHealth/GreenBar")->GetComponent<eng::Image>();
  const glm::vec4 plain = green->color;
  std::vector<HealthBarLook*> enemies;
  for (eng::GameObject* root : engine_->ActiveScene()->roots()) {
    std::vector<HealthBarLook*> found;
    root->GetComponentsInChildren(found, true);
    for (HealthBarLook* l : found)
      if (l != mine) enemies.push_back(l);
  }
  ASSERT_GE(enemies.size(), 2u) << "the target bar and the big monsters' world bars";

  for (const bool on : {true, false}) {
    eng::Accessibility::patternedBars = on;
    Frames(1);
    EXPECT_EQ(Pattern(*mine), on ? "notches" : "none");
    EXPECT_EQ(green->color == plain, !on) << "the player's bar has a colour of its own";
    EXPECT_EQ(Shown("GamePlay/PlayCanvas/PlayerHealth/Pattern/Heart"), on);
    EXPECT_EQ(Shown("GamePlay/PlayCanvas/PlayerHealth/Label"), !on);
    EXPECT_EQ(Shown("GamePlay/PlayCanvas/TargetBar/EnemyMark"), on);
    for (HealthBarLook* l : enemies) {
      // A bar of a monster not in this level has not run its first frame; it takes the look
      // when it does.
      if (!l->gameObject().activeInHierarchy()) continue;
      EXPECT_EQ(Pattern(*l), on ? "stripes" : "none") << l->gameObject().Path();
      EXPECT_EQ(l->fill->sprite, on ? "stripes" : "") << l->gameObject().Path();
    }
  }
}

}  // namespace
