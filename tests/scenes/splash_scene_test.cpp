// The splash on a first start: title and consent question, and no "Loading..." while the game
// waits for the answer; once answered, the line shows while the menu is on its way.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "scenes/menu_scene_fixture.h"

namespace {

class SplashScene : public ::testing::Test, protected scene_test::MenuScene {
 protected:
  void SetUp() override { Start(0); }
  void TearDown() override { Stop(); }
};

TEST_F(SplashScene, TheLoadingLineWaitsForTheConsentAnswer) {
  Frames(2);
  EXPECT_TRUE(Shown("Splash/Canvas/Title"));
  ASSERT_TRUE(Shown("Splash/Canvas/ConsentPopup"));
  EXPECT_FALSE(Shown("Splash/Canvas/Loading")) << "nothing loads while the question is up";
  Find("Splash/Canvas/ConsentPopup/Panel/AcceptButton")->GetComponent<eng::Button>()->Press();
  Frames(2);
  EXPECT_TRUE(Shown("Splash/Canvas/Loading")) << "answered: the menu is on its way";
  Frames(70);
  EXPECT_NE(Find("MainMenu/Canvas/Menu"), nullptr);
}

}  // namespace
