// The menus without touching the screen: arrows move a visible focus, Return presses it,
// Escape and the phone's back key close what is open, and back on the bare menu asks before
// quitting instead of quitting.
#include <gtest/gtest.h>

#include "platform/PlayerPrefs.h"
#include "platform/ads/sim/SimulatedAdNetworks.h"
#include "platform/ui/Slider.h"
#include "scenes/menu_scene_fixture.h"

namespace {

const std::string kRoot = "MainMenu/Canvas/";

class MenuKeys : public ::testing::Test, protected scene_test::MenuScene {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override { Stop(); }
  std::string Focused() const {
    eng::GameObject* f = navigator_->focused();
    return f ? f->Path() : "";
  }
};

TEST_F(MenuKeys, ArrowsMoveAVisibleFocusAndReturnPressesIt) {
  EXPECT_FALSE(navigator_->ringShown());
  Tap("Down");
  EXPECT_TRUE(navigator_->ringShown());
  EXPECT_TRUE(Shown("DontDestroyOnLoad/UiFocusRing"));
  EXPECT_EQ(Focused(), kRoot + "Menu/PlayButton") << "the first key shows the main button";
  Tap("Down");
  EXPECT_EQ(Focused(), kRoot + "Menu/ContinueButton");
  Tap("Down");
  Tap("Right");
  EXPECT_EQ(Focused(), kRoot + "Menu/RateUsButton");
  Tap("Up");
  Tap("Up");
  EXPECT_EQ(Focused(), kRoot + "Menu/PlayButton");
  Tap("Return");
  EXPECT_TRUE(Shown(kRoot + "LevelSelectionPanel"));
  // Inside the panel the focus only reaches the panel's own controls.
  for (const char* k : {"Up", "Left", "Down", "Right", "Down"}) {
    Tap(k);
    EXPECT_EQ(Focused().rfind(kRoot + "LevelSelectionPanel/", 0), 0u) << Focused();
  }
}

// Each screen's first key lands on its first button, never on the ad banner, whose tap opens
// an advert; a press that opens a panel leaves no ring behind on the screen beneath.
TEST_F(MenuKeys, TheFirstKeyLandsOnTheScreensFirstButtonAndNeverOnTheBanner) {
  int bannerTaps = 0;
  engine_->GetModule<eng::SimulatedAdNetworks>()->overlay().ShowBanner([&] { ++bannerTaps; });
  Frames(1);
  for (const char* key : {"Up", "Down", "Left", "Right"}) {
    SCOPED_TRACE(key);
    Tap(key);
    EXPECT_EQ(Focused(), kRoot + "Menu/PlayButton");
    Tap("Escape");  // the bare menu asks before quitting: answer no
    Tap("Escape");
  }
  for (int i = 0; i < 8; ++i) Tap("Down");
  EXPECT_EQ(Focused().rfind(kRoot + "Menu/", 0), 0u) << Focused();
  Tap("Return");
  EXPECT_EQ(bannerTaps, 0) << "Return opened the banner's advert";

  Tap("Escape");
  Tap("Up");
  ASSERT_EQ(Focused(), kRoot + "Menu/PlayButton");
  Tap("Return");
  ASSERT_TRUE(Shown(kRoot + "LevelSelectionPanel"));
  EXPECT_FALSE(navigator_->ringShown()) << "the ring stayed on the covered PLAY";
  for (const char* k : {"Down", "Up", "Up", "Up"}) {
    Tap(k);
    EXPECT_EQ(Focused().rfind(kRoot + "LevelSelectionPanel/", 0), 0u) << k << ": " << Focused();
  }
  // Up from the tiles climbs to BACK, the panel's top-left: Return presses that and nothing else.
  EXPECT_EQ(Focused(), kRoot + "LevelSelectionPanel/BackButton");
  Tap("Return");
  EXPECT_FALSE(Shown(kRoot + "LevelSelectionPanel"));
  EXPECT_EQ(bannerTaps, 0);
}

TEST_F(MenuKeys, BackClosesPanelsAndAsksBeforeQuitting) {
  Tap("Down");
  Tap("Return");
  ASSERT_TRUE(Shown(kRoot + "LevelSelectionPanel"));
  Tap("Escape");
  EXPECT_FALSE(Shown(kRoot + "LevelSelectionPanel"));
  EXPECT_FALSE(navigator_->ringShown());

  Tap("AC Back");  // the phone's back key on the bare menu
  EXPECT_TRUE(Shown(kRoot + "ExitPanel")) << "asks first";
  EXPECT_FALSE(engine_->quitRequested());
  Tap("Pad B");
  EXPECT_FALSE(Shown(kRoot + "ExitPanel"));
  EXPECT_FALSE(engine_->quitRequested());
}

TEST_F(MenuKeys, PadDpadAndAWorkLikeArrowsAndReturn) {
  Tap("Pad Down");
  Tap("Pad Down");
  Tap("Pad Down");
  Tap("Pad Left");
  EXPECT_EQ(Focused(), kRoot + "Menu/SettingsButton");
  Tap("Pad A");
  EXPECT_TRUE(Shown(kRoot + "SettingsPanel"));
  // The focus starts on the panel's first button (LOW, top left); walk down to the music
  // slider. Left and right change it instead of moving.
  auto* music = Find(kRoot + "SettingsPanel/Window/MusicSlider")->GetComponent<eng::Slider>();
  for (int i = 0; i < 4 && Focused() != music->gameObject().Path(); ++i) Tap("Pad Down");
  ASSERT_EQ(Focused(), music->gameObject().Path());
  const float before = music->value();
  Tap("Pad Right");
  EXPECT_NEAR(music->value(), before + 0.05f, 1e-4f);
  EXPECT_EQ(Focused(), music->gameObject().Path());
  Tap("Escape");
  EXPECT_FALSE(Shown(kRoot + "SettingsPanel"));
}

class ScreenKeys : public ::testing::Test, protected scene_test::MenuScene {
 protected:
  void TearDown() override { Stop(); }
  std::string Focused() const {
    eng::GameObject* f = navigator_->focused();
    return f ? f->Path() : "";
  }
};

TEST_F(ScreenKeys, TheConsentPopupStartsOnYes) {
  Start(0);
  engine_->GetModule<eng::SimulatedAdNetworks>()->overlay().ShowBanner([] {});
  Frames(2);
  ASSERT_TRUE(Shown("Splash/Canvas/ConsentPopup"));
  Tap("Down");
  EXPECT_EQ(Focused(), "Splash/Canvas/ConsentPopup/Panel/AcceptButton");
  Tap("Return");
  EXPECT_EQ(eng::PlayerPrefs::GetInt("isConsentYes", -1), 1);
}

TEST_F(ScreenKeys, TheReviveOfferStartsOnReviveAndItsRingGoesWithIt) {
  Start(2);
  engine_->GetModule<eng::SimulatedAdNetworks>()->overlay().ShowBanner([] {});
  const std::string offer = "GamePlay/CombatCanvas/WatchVideoPannel";
  Find(offer)->SetActive(true);
  Frames(2);
  Tap("Right");
  EXPECT_EQ(Focused(), offer + "/Window/watchvideoYes");
  Find(offer)->SetActive(false);
  Frames(1);
  EXPECT_FALSE(navigator_->ringShown()) << "the ring outlived its panel";
  EXPECT_FALSE(Shown("DontDestroyOnLoad/UiFocusRing"));
}

}  // namespace
