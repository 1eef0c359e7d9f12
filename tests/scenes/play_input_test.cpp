// Keys reach the monster in the frame they go down: the level's keyboard and pad controls are
// read before any Update, so the movement controller already sees the key in that frame.
#include <gtest/gtest.h>

#include <string>

#include "combat/PlayerInputState.h"
#include "scenes/menu_scene_fixture.h"

namespace {

class PlayInput : public ::testing::Test, protected scene_test::MenuScene {
 protected:
  void SetUp() override { Start(2); }
  void TearDown() override { Stop(); }
};

TEST_F(PlayInput, AKeyMovesTheMonsterInTheFrameItGoesDown) {
  Frames(30);  // settle on the ground
  auto players = engine_->FindWithTag("Player");
  ASSERT_FALSE(players.empty());
  eng::GameObject& player = *players.front();
  const glm::vec3 before = player.transform().position();
  eng::Input::SetKey("W", true);
  Frames(1);
  EXPECT_EQ(player.GetComponent<PlayerInputState>()->move, glm::vec2(0, 1));
  const glm::vec3 after = player.transform().position();
  EXPECT_GT(glm::length(glm::vec2(after.x - before.x, after.z - before.z)), 1e-4f)
      << "the monster did not move in the key's own frame";
  eng::Input::SetKey("W", false);
  Frames(1);
  EXPECT_EQ(player.GetComponent<PlayerInputState>()->move, glm::vec2(0, 0));
}

TEST_F(PlayInput, EscapePausesTheLevelAndResumesItAndPadBStaysAnAttack) {
  Frames(10);
  const std::string pause = "GamePlay/LevelCanvas/PausePanel";
  ASSERT_NE(Find(pause), nullptr);
  // The warning of a level above the player's may be up first: the back key closes it.
  if (Shown("GamePlay/LevelCanvas/LevelAlertPanel")) Tap("Escape");
  ASSERT_FALSE(Shown("GamePlay/LevelCanvas/LevelAlertPanel"));
  Tap("Pad B");
  EXPECT_FALSE(Shown(pause)) << "B is the beam while playing";
  Tap("Escape");
  EXPECT_TRUE(Shown(pause));
  Tap("AC Back");
  EXPECT_FALSE(Shown(pause)) << "back resumes";
  Tap("Pad Start");
  EXPECT_TRUE(Shown(pause));
  Tap("Pad B");
  EXPECT_FALSE(Shown(pause)) << "in the panel B closes it";
}

}  // namespace
