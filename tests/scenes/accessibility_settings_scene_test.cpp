// The accessibility page as both settings panels build it (the main menu's and the pause
// screen's): the page button turns the window to it and back, the rows show the store when
// opened, and each change is stored and reaches the running game at once.
#include <gtest/gtest.h>

#include <string>

#include "core/AccessibilityPrefs.h"
#include "platform/Accessibility.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/menu_scene_fixture.h"

namespace {

// Runs each scene test once per settings panel. The parameter is both the number handed to Start
// and the choice of path in Panel, so 1 has to go with the main menu and 2 with the pause screen.
// A test calls Start, switches the panel on and works it through Press, then compares three places
// that must agree: the rows' captions and highlights, AccessibilityPrefs, and the
// eng::Accessibility values the game reads. Caption and Highlight use what Find returns without a
// check, so their paths must exist.
class AccessibilitySettingsScene : public ::testing::TestWithParam<int>,
                                   protected scene_test::MenuScene {
 protected:
  void TearDown() override { Stop(); }
  std::string Panel() const {
    return GetParam() == 1 ? "MainMenu/Canvas/SettingsPanel"
                           : "GamePlay/LevelCanvas/PauseSettingsPanel";
  }
  // A failed ASSERT ends only this helper, not the test that called it: the failure is reported
  // and the test goes on to its next line.
  void Press(const std::string& path) {
    eng::GameObject* o = Find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->activeInHierarchy()) << path << " is hidden";
    o->GetComponent<eng::Button>()->Press();
  }
  // A missing object reads as not shown, just like an inactive one, so only a true result proves
  // that the path exists.
  bool Shown(const std::string& path) {
    eng::GameObject* o = Find(path);
    return o && o->activeInHierarchy();
  }
  std::string Caption(const std::string& path) {
    return Find(path + "/Label")->GetComponent<eng::Text>()->text();
  }
  float Highlight(const std::string& path) {
    return Find(path + "/Highlight")->GetComponent<eng::Image>()->color.a;
  }
};

TEST_P(AccessibilitySettingsScene, ThePageButtonTurnsTheWindowToTheRowsAndBack) {
  Start(GetParam());
  const std::string w = Panel() + "/Window/";
  Find(Panel())->SetActive(true);
  EXPECT_TRUE(Shown(w + "LowButton"));
  EXPECT_TRUE(Shown(w + "Title"));
  EXPECT_FALSE(Shown(w + "AccessPage"));
  Press(w + "AccessButton");
  EXPECT_TRUE(Shown(w + "AccessPage/TextSize150"));
  EXPECT_FALSE(Shown(w + "LowButton")) << "the first page's rows hide";
  EXPECT_FALSE(Shown(w + "DifficultyLabel"));
  EXPECT_FALSE(Shown(w + "Title")) << "the page has a title of its own";
  EXPECT_FALSE(Shown(w + "AccessButton"));
  EXPECT_TRUE(Shown(w + "CloseButton")) << "close stays on both pages";
  Press(w + "AccessPage/BackButton");
  EXPECT_TRUE(Shown(w + "LowButton"));
  EXPECT_FALSE(Shown(w + "AccessPage"));

  // Closed on the accessibility page, the panel opens again on the first.
  Press(w + "AccessButton");
  // Press insists on an active button, so this also needs the close button to be reachable from
  // the accessibility page.
  Press(w + "CloseButton");
  Find(Panel())->SetActive(true);
  EXPECT_TRUE(Shown(w + "LowButton"));
  EXPECT_FALSE(Shown(w + "AccessPage"));
}

TEST_P(AccessibilitySettingsScene, RowsShowTheStoreAndEachChangeActsAtOnce) {
  // The setters run after the store is installed and before Start, so that the values are there
  // when the scene is built. The 125 percent stored here is then expected as a scale of 1.25.
  eng::PlayerPrefs::Install(&store_);
  AccessibilityPrefs::SetTextSize(125);
  AccessibilityPrefs::SetLeftHanded(true);
  Start(GetParam());
  EXPECT_FLOAT_EQ(eng::Accessibility::textScale, 1.25f) << "the scene build applies the store";
  EXPECT_TRUE(eng::Accessibility::leftHanded);
  Find(Panel())->SetActive(true);
  const std::string w = Panel() + "/Window/";
  Press(w + "AccessButton");
  const std::string p = w + "AccessPage/";
  EXPECT_EQ(Highlight(p + "TextSize125"), 1.0f);
  EXPECT_EQ(Highlight(p + "TextSize100"), 0.0f);
  EXPECT_EQ(Caption(p + "LeftHandedSwitch"), "ON");
  EXPECT_EQ(Caption(p + "ColourBlindSwitch"), "OFF");

  Press(p + "TextSize150");
  EXPECT_EQ(AccessibilityPrefs::TextSize(), 150);
  EXPECT_FLOAT_EQ(eng::Accessibility::textScale, 1.5f);
  EXPECT_EQ(Highlight(p + "TextSize150"), 1.0f);
  EXPECT_EQ(Highlight(p + "TextSize125"), 0.0f);
  // Every body and title text takes the size at once; icons keep theirs.
  const struct {
    // At the 1.5 scale just chosen, 66 and 108 work out to 44 and 72 unscaled. The icon's 37 would
    // come to about 55 if it were scaled as well.
    std::string path;
    int drawn;
  } texts[] = {{p + "TextSizeLabel", 66}, {p + "Title", 108}, {w + "AccessButton/Icon", 37}};
  for (const auto& t : texts) {
    eng::GameObject* o = Find(t.path);
    ASSERT_NE(o, nullptr) << t.path;
    EXPECT_EQ(o->GetComponent<eng::Text>()->DrawnFontSize(), t.drawn) << t.path;
  }

  const struct {
    const char* button;
    // A function for the stored value, called again after the press, and a pointer to the value
    // the running game uses.
    bool (*stored)();
    const bool* live;
  } switches[] = {
      {"ColourBlindSwitch", &AccessibilityPrefs::ColourBlindBars,
       &eng::Accessibility::patternedBars},
      {"ReduceFlashingSwitch", &AccessibilityPrefs::ReduceFlashing,
       &eng::Accessibility::reduceFlashing},
      {"LeftHandedSwitch", &AccessibilityPrefs::LeftHanded, &eng::Accessibility::leftHanded},
      {"HoldToRepeatSwitch", &AccessibilityPrefs::HoldToRepeat, &eng::Accessibility::holdToRepeat},
  };
  for (const auto& s : switches) {
    // The press is judged against the value before it, so a switch may start either way: the
    // left-handed one starts on, from the setup above, and is turned off here.
    const bool before = s.stored();
    Press(p + s.button);
    EXPECT_NE(s.stored(), before) << s.button;
    EXPECT_EQ(*s.live, s.stored()) << s.button;
    EXPECT_EQ(Caption(p + s.button), s.stored() ? "ON" : "OFF") << s.button;
  }
}

INSTANTIATE_TEST_SUITE_P(Panels, AccessibilitySettingsScene, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "MainMenu" : "Pause"; });

}  // namespace
