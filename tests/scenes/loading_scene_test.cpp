// The main menu's Continue button through the real loading panel: the gameplay scene is built
// over several frames while the bar moves up, and the panel removes itself once it is done.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/menu_scene_fixture.h"

namespace {

class LoadingScene : public ::testing::Test, protected scene_test::MenuScene {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override { Stop(); }
};

TEST_F(LoadingScene, TheBarMovesOverSeveralFramesAndThePanelGoesAwayAtTheEnd) {
  Find("MainMenu/Canvas/Menu/ContinueButton")->GetComponent<eng::Button>()->Press();
  eng::Image* fill = Find("MainMenu/LoadingPanel/Bar/Fill")->GetComponent<eng::Image>();
  ASSERT_NE(fill, nullptr);
  std::vector<float> seen;
  bool sawGamePlay = false;
  for (int i = 0; i < 120 && !sawGamePlay; ++i) {
    Frames(1);
    eng::GameObject* panel = Find("DontDestroyOnLoad/LoadingPanel");
    if (panel && panel->activeInHierarchy())
      if (seen.empty() || seen.back() != fill->fillAmount()) seen.push_back(fill->fillAmount());
    for (eng::Scene* s : engine_->LoadedScenes()) sawGamePlay |= s->name() == "GamePlay";
  }
  ASSERT_TRUE(sawGamePlay);
  // 0, then each built part, then full: at least three distinct steps below 1.
  int below = 0;
  for (size_t i = 0; i < seen.size(); ++i) {
    if (seen[i] > 0 && seen[i] < 1) ++below;
    if (i) {
      EXPECT_GE(seen[i], seen[i - 1]) << "the bar never goes back";
    }
  }
  EXPECT_GE(below, 3) << "the level is built in slices";
  Frames(2);
  EXPECT_EQ(Find("DontDestroyOnLoad/LoadingPanel"), nullptr) << "the panel removed itself";
}

}  // namespace
