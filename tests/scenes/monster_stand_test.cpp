// Level selection shows the picked level's big monsters on the stand, as models alone, both of
// a two-monster level, and hides the menu beneath while it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/LevelManager.h"
#include "flow/MonsterStand.h"
#include "platform/ai/NpcAi.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Button.h"
#include "scenes/menu_scene_fixture.h"

namespace {

class MonsterStandScene : public ::testing::Test, protected scene_test::MenuScene {
 protected:
  void SetUp() override { Start(1); }
  void TearDown() override { Stop(); }

  // The monsters' names on the stand, spot by spot.
  std::vector<std::string> OnStand() {
    std::vector<std::string> names;
    eng::GameObject* spots = Find("MainMenu/MonsterStand/Spots");
    if (!spots) return names;
    for (int i = 0; i < spots->transform().childCount(); ++i) {
      eng::Transform& spot = spots->transform().GetChild(i);
      for (int j = 0; j < spot.childCount(); ++j) {
        eng::GameObject& m = spot.GetChild(j).gameObject();
        if (m.name() == "Plinth") continue;
        names.push_back(m.name());
        // A display copy: nothing of it fights, collides or is found as an enemy.
        EXPECT_EQ(m.GetComponentInChildren<eng::NpcAi>(true), nullptr) << m.name();
        EXPECT_EQ(m.GetComponentInChildren<eng::CharacterController>(true), nullptr) << m.name();
        EXPECT_EQ(m.FindChild("HPbar"), nullptr) << m.name();
      }
    }
    return names;
  }
};

TEST_F(MonsterStandScene, PickingALevelPutsItsMonstersOnTheStand) {
  eng::GameObject* panel = Find("MainMenu/Canvas/LevelSelectionPanel");
  eng::GameObject* stand = Find("MainMenu/MonsterStand");
  eng::GameObject* menu = Find("MainMenu/Canvas/Menu");
  ASSERT_TRUE(panel && stand && menu);
  EXPECT_FALSE(stand->activeSelf());

  Find("MainMenu/Canvas/Menu/PlayButton")->GetComponent<eng::Button>()->Press();
  Frames(1);
  EXPECT_TRUE(stand->activeSelf());
  EXPECT_FALSE(menu->activeSelf()) << "the menu's buttons would read through the window";

  struct Case {
    int level;
    std::vector<std::string> monsters;
  };
  // Level 9 holds a hydra and a Cockrich, level 12 a MecVarkaan and a Dragon.
  for (const Case& c : {Case{0, {"hydra"}}, Case{8, {"hydra", "Cockrich"}}, Case{2, {"Cockrich"}},
                        Case{11, {"MecVarkaan", "Dragon"}}}) {
    panel->GetComponent<LevelManager>()->btnSelect(c.level);
    Frames(2);
    EXPECT_EQ(OnStand(), c.monsters) << "level " << c.level + 1;
    EXPECT_EQ(panel->GetComponent<MonsterStand>()->shownLevel(), c.level);
  }

  Find("MainMenu/Canvas/LevelSelectionPanel/BackButton")->GetComponent<eng::Button>()->Press();
  Frames(1);
  EXPECT_FALSE(stand->activeSelf());
  EXPECT_TRUE(menu->activeSelf());
}

}  // namespace
