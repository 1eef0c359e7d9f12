// The panels' own layout rules, as the builders place them: modal windows are opaque over a
// dark dim, the win panel's numbers stay inside the width of their bars and its buttons share
// one width centred under the window, and level selection names the picked tile with a badge
// and keeps the star rows below the tiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Constants.h"
#include "flow/LevelManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/menu_scene_fixture.h"

namespace {

class PanelLayout : public ::testing::Test, protected scene_test::MenuScene {
 protected:
  void TearDown() override { Stop(); }
  eng::Rect RectOf(const std::string& path) {
    eng::GameObject* o = Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->GetComponent<eng::RectTransform>()->ScreenRect() : eng::Rect{};
  }
  // Every "Dim" and "Window" of the modal panels under `root`.
  void ExpectSolid(eng::GameObject& root) {
    std::vector<eng::Image*> images;
    root.GetComponentsInChildren(images, true);
    int windows = 0;
    for (const eng::Image* i : images) {
      const std::string& name = i->gameObject().name();
      if (name == "Window" && i->gameObject().parent()->FindChild("Dim")) {
        ++windows;
        EXPECT_EQ(i->color.a, 1.0f) << i->gameObject().Path() << " lets the screen read through";
      }
      if (name == "Dim") {
        EXPECT_GE(i->color.a, 0.8f) << i->gameObject().Path();
      }
    }
    EXPECT_GT(windows, 0) << root.Path();
  }
};

TEST_F(PanelLayout, ModalWindowsAreOpaqueOverADarkDim) {
  Start(1);
  ExpectSolid(*Find("MainMenu/Canvas"));
  ExpectSolid(*Find("DontDestroyOnLoad/GenericPopup"));
  Stop();
  Start(2);
  ExpectSolid(*Find("GamePlay/LevelCanvas"));
}

TEST_F(PanelLayout, TheWinPanelsNumbersStayOverTheirBarsAndItsButtonsShareOneWidth) {
  Start(2);
  const std::string w = "GamePlay/LevelCanvas/LevelWinPannel/Window/";
  Find("GamePlay/LevelCanvas/LevelWinPannel")->SetActive(true);
  Frames(1);
  const eng::Rect bar = RectOf(w + "Experience/XpBar");
  for (const char* text :
       {"XpText", "XpTargetText", "HealthText", "SpeedText", "PowerText", "LevelText"}) {
    const eng::Rect r = RectOf(w + "Experience/" + text);
    EXPECT_GE(r.min.x, bar.min.x - 0.5f) << text;
    EXPECT_LE(r.max.x, bar.max.x + 0.5f) << text << " sticks out past the bars";
  }
  const eng::Rect menu = RectOf(w + "MainMenuButton"), replay = RectOf(w + "ReplayButton"),
                  next = RectOf(w + "NextLevelButton"), window = RectOf(w.substr(0, w.size() - 1));
  EXPECT_NEAR(menu.width(), replay.width(), 0.5f);
  EXPECT_NEAR(next.width(), replay.width(), 0.5f);
  EXPECT_NEAR(replay.center().x, window.center().x, 0.5f);
  EXPECT_NEAR(menu.center().x + next.center().x, 2 * window.center().x, 0.5f) << "not centred";
}

TEST_F(PanelLayout, ThePickedTileWearsABadgeAndTheStarsSitBelowTheTiles) {
  Start(1);
  const std::string panel = "MainMenu/Canvas/LevelSelectionPanel";
  Find(panel)->SetActive(true);
  Find(panel)->GetComponent<LevelManager>()->btnSelect(1);
  Frames(1);
  for (int n = 0; n < 12; ++n) {
    const std::string tile = panel + "/Levels/Level" + std::to_string(n);
    const eng::Rect t = RectOf(tile), stars = RectOf(tile + "/Stars");
    EXPECT_GE(stars.min.y, t.max.y - 0.5f) << tile << ": the stars overlap the tile";
    eng::GameObject* marker = Find(tile + "/Marker");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->activeInHierarchy(), n == 1) << tile;
    EXPECT_EQ(marker->FindChild("Label")->GetComponent<eng::Text>()->text(), "SELECTED");
  }
  Constants::selectedLevel = 0;  // a shared static: later tests start a level at 0
}

// A portrait phone gets a layout of its own: the menu's buttons in one column, level tiles a
// thumb can hit (88 px or wider), and the landscape layout again after turning back.
TEST_F(PanelLayout, PortraitMenusAreAColumnAndTilesAThumbWide) {
  Start(1);
  eng::Screen::SetSize(720, 1280);
  Frames(1);
  float lastY = -1;
  for (const char* b :
       {"PlayButton", "ContinueButton", "SettingsButton", "MoreGamesButton", "RateUsButton"}) {
    const eng::Rect r = RectOf(std::string("MainMenu/Canvas/Menu/") + b);
    EXPECT_NEAR(r.center().x, 360.0f, 1.0f) << b << " is not in the column";
    EXPECT_GT(r.min.y, lastY) << b << " is not below the one before";
    EXPECT_GE(r.width(), 360.0f) << b;
    lastY = r.max.y;
  }
  const std::string panel = "MainMenu/Canvas/LevelSelectionPanel";
  Find(panel)->SetActive(true);
  Frames(1);
  for (int n = 0; n < 12; ++n) {
    const std::string tile = panel + "/Levels/Level" + std::to_string(n);
    EXPECT_GE(RectOf(tile).width(), 88.0f) << tile;
  }
  const float portraitPlay = RectOf(panel + "/PlayButton").width();
  eng::Screen::SetSize(1280, 720);
  Frames(1);
  EXPECT_NEAR(RectOf("MainMenu/Canvas/Menu/SettingsButton").center().x,
              640.0f - 470.0f * 720 / 1080, 1.0f)
      << "turning back to landscape kept the portrait place";
  EXPECT_LT(RectOf(panel + "/PlayButton").width(), portraitPlay);
}

}  // namespace
