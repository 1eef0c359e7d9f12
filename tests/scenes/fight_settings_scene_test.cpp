// The fight's settings rows as both settings panels build them (the main menu's and the pause
// screen's) and the level selection's difficulty row: each shows the store when opened and
// stores what the player changes at once.
#include <gtest/gtest.h>

#include <string>

#include "core/Constants.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/menu_scene_fixture.h"

namespace {

// Works the fight's settings by pressing buttons and moving the slider, then reads each result
// back from Constants and from the rows. FightSettingsScene runs once per panel, with 1 for the
// main menu and 2 for the pause screen, and the same number goes to Start and picks the path in
// Open. Open returns the window's path with a slash at its end, ready for a row's name.
// LevelSelectionDifficulty needs only the main menu, where it compares the stars shown for one
// level on two difficulties.
class FightSettingsScene : public ::testing::TestWithParam<int>, protected scene_test::MenuScene {
 protected:
  void TearDown() override { Stop(); }
  // The window of the panel under test, shown.
  std::string Open() {
    const std::string panel = GetParam() == 1 ? "MainMenu/Canvas/SettingsPanel"
                                              : "GamePlay/LevelCanvas/PauseSettingsPanel";
    Find(panel)->SetActive(true);
    return panel + "/Window/";
  }
  // Checks that the button exists but not that it is visible. A failed ASSERT ends this helper,
  // not the test that called it.
  void Press(const std::string& path) {
    eng::GameObject* o = Find(path);
    ASSERT_NE(o, nullptr) << path;
    o->GetComponent<eng::Button>()->Press();
  }
  std::string Caption(const std::string& path) {
    return Find(path + "/Label")->GetComponent<eng::Text>()->text();
  }
  float Highlight(const std::string& path) {
    return Find(path + "/Highlight")->GetComponent<eng::Image>()->color.a;
  }
};

TEST_P(FightSettingsScene, RowsShowTheStoreAndStoreEachChange) {
  eng::PlayerPrefs::Install(&store_);
  Constants::SetAimAssist(false);
  // Haptics and difficulty are not set here, yet their rows are checked as well: they are expected
  // to open as on and normal.
  Constants::SetCameraShake(0.25f);
  Constants::SetCameraDistance(2);
  Start(GetParam());
  const std::string w = Open();
  EXPECT_EQ(Caption(w + "HapticsSwitch"), "ON");
  EXPECT_EQ(Caption(w + "AimAssistSwitch"), "OFF");
  EXPECT_FLOAT_EQ(Find(w + "ShakeSlider")->GetComponent<eng::Slider>()->value(), 0.25f);
  EXPECT_EQ(Highlight(w + "NormalButton"), 1.0f);
  EXPECT_EQ(Highlight(w + "HardButton"), 0.0f);
  // The distance is stored as a number: the 2 set above lights the far button, and the near button
  // stores 0 further down.
  EXPECT_EQ(Highlight(w + "FarButton"), 1.0f);
  EXPECT_EQ(Highlight(w + "NormalDistanceButton"), 0.0f);

  Press(w + "HapticsSwitch");
  EXPECT_FALSE(Constants::Haptics());
  EXPECT_EQ(Caption(w + "HapticsSwitch"), "OFF");
  Press(w + "AimAssistSwitch");
  EXPECT_TRUE(Constants::AimAssist());
  Press(w + "HardButton");
  EXPECT_EQ(Constants::Difficulty(), Constants::kHard);
  EXPECT_EQ(Highlight(w + "HardButton"), 1.0f);
  EXPECT_EQ(Highlight(w + "NormalButton"), 0.0f);
  // Setting the value is enough to store it; the panel is not closed or confirmed before the
  // check.
  Find(w + "ShakeSlider")->GetComponent<eng::Slider>()->SetValue(0.0f);
  EXPECT_FLOAT_EQ(Constants::CameraShake(), 0.0f);
  Press(w + "NearButton");
  EXPECT_EQ(Constants::CameraDistance(), 0);
  EXPECT_EQ(Highlight(w + "NearButton"), 1.0f);
  EXPECT_EQ(Highlight(w + "FarButton"), 0.0f);
  // A stored value from elsewhere (an edited save) reads as normal.
  eng::PlayerPrefs::SetInt("CameraDistance", 7);
  // 7 lies beyond the 2 that stands for far, yet it reads as 1. An unknown value falls back to
  // normal and is not clamped to the nearest end.
  EXPECT_EQ(Constants::CameraDistance(), 1);
}

INSTANTIATE_TEST_SUITE_P(Panels, FightSettingsScene, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "MainMenu" : "Pause"; });

class LevelSelectionDifficulty : public ::testing::Test, protected scene_test::MenuScene {
 protected:
  void SetUp() override { Start(1); }
  void TearDown() override { Stop(); }
};

TEST_F(LevelSelectionDifficulty, ChoosingADifficultyShowsItsOwnStars) {
  Constants progress;
  // The same level gets different counts on the two difficulties, because equal ones could give
  // the same text and the comparison after the press would prove nothing.
  progress.setLevelStars(0, 3, Constants::kNormal);
  progress.setLevelStars(0, 1, Constants::kHard);
  const std::string panel = "MainMenu/Canvas/LevelSelectionPanel/";
  // The last character is cut off because the panel's own path has no slash at its end, while the
  // paths below it need one.
  Find(panel.substr(0, panel.size() - 1))->SetActive(true);
  // Looks the text up again on each call, so it gives what is shown after the latest press.
  auto stars = [&] {
    return Find(panel + "Levels/Level0/Stars")->GetComponent<eng::Text>()->text();
  };
  const std::string normal = stars();
  Find(panel + "PlayerInfo/HardButton")->GetComponent<eng::Button>()->Press();
  EXPECT_EQ(Constants::Difficulty(), Constants::kHard);
  EXPECT_NE(stars(), normal);
  // Going back has to bring the first text again, so showing the hard stars must not have changed
  // the normal ones.
  Find(panel + "PlayerInfo/NormalButton")->GetComponent<eng::Button>()->Press();
  EXPECT_EQ(stars(), normal);
}

}  // namespace
