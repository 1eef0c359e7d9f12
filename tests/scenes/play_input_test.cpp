// Keys reach the monster in the frame they go down: the level's keyboard and pad controls are
// read before any Update, so the movement controller already sees the key in that frame.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "combat/PlayerInputState.h"
#include "combat/UICanvasControllerInput.h"
#include "platform/ui/RectTransform.h"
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

// Holding an attack's key or on-screen button down: one punch while hold to repeat is off,
// a punch again each time the last one ends while it is on, and none once it is let go.
class HoldToRepeat : public ::testing::TestWithParam<bool>, protected scene_test::MenuScene {
 protected:
  void TearDown() override { Stop(); }
  static int Punches(const eng::LogCapture& log) {
    int n = 0;
    for (const auto& line : log.Lines()) n += line.text == "mele";
    return n;
  }
  // What the state document shows of the controls' held attacks.
  nlohmann::json Hold() {
    nlohmann::json entry;
    Find("GamePlay/PlayCanvas")->GetComponent<UICanvasControllerInput>()->Describe(entry);
    return entry["attack_hold"];
  }
};

TEST_P(HoldToRepeat, AHeldPunchRepeatsOnlyWithTheSetting) {
  const bool touch = GetParam();
  for (const bool repeat : {false, true}) {
    eng::PlayerPrefs::Install(&store_);
    eng::PlayerPrefs::SetInt("HoldToRepeat", repeat ? 1 : 0);
    Start(2);
    Frames(30);
    eng::LogCapture log;
    const glm::vec2 at = Find("GamePlay/PlayCanvas/Controls/PunchButton")
                             ->GetComponent<eng::RectTransform>()
                             ->ScreenRect()
                             .center();
    if (touch)
      eng::Input::PointerEvent(0, eng::PointerPhase::Down, at);
    else
      eng::Input::SetKey("J", true);
    Frames(2);
    EXPECT_EQ(Hold()["repeat"], repeat);
    EXPECT_EQ(Hold()["held"], nlohmann::json::array({"meleattack"}));
    Frames(4 * 60);
    const int held = Punches(log);
    if (touch)
      eng::Input::PointerEvent(0, eng::PointerPhase::Up, at);
    else
      eng::Input::SetKey("J", false);
    Frames(2);
    EXPECT_EQ(Hold()["held"], nlohmann::json::array());
    Frames(3 * 60);
    const std::string how = std::string(touch ? "touch" : "key") + (repeat ? ", repeat" : "");
    if (repeat) {
      EXPECT_GE(held, 3) << how << ": four seconds held";
    } else {
      EXPECT_EQ(held, 1) << how;
    }
    EXPECT_EQ(Punches(log), held) << how << ": nothing more once let go";
    Stop();
  }
}

INSTANTIATE_TEST_SUITE_P(Control, HoldToRepeat, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Touch" : "Key"; });

}  // namespace
