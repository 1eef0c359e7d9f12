// Level selection: the highlight, the enemy and player displays, the selection that outlives
// the panel, sounds, the play button, and levels outside the table.
#include "flow/LevelManager.h"

#include "flow/LevelSelectionbtns.h"
#include "flow/MarkerAnimator.h"
#include "flow_fixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/XpController.h"

namespace {

using flow_test::FlowTest;

// Valid levels are 0 to 4; the same count sizes the buttons, icons, animators and level rows.
constexpr int kLevels = 5;

class LevelSelectionTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    auto& xp = eng::GameObject::Create("XpController").AddComponent<XpController>();
    xp.Palyerlevels.resize(10);
    for (size_t i = 0; i < 10; ++i) {
      // Rows grow with the level index: index 2 starts with 25 * 3 = 75 and 100 * 3 = 300, the
      // experience target and health that the fresh-start test expects on screen.
      xp.Palyerlevels[i] = {25.0f * static_cast<float>(i + 1),
                            100.0f * static_cast<float>(i + 1),
                            4.0f,
                            10,
                            20,
                            30,
                            99};
    }
    // An empty scene is enough: the play button needs something to load, and the test looks at its
    // name.
    engine_->RegisterScene(2, "GamePlay", [](eng::SceneBuild&) {});
  }

  // Builds the whole panel with its texts, bars and level buttons and returns it inactive, so a
  // test can set the player's data or the selection first and then wake it with SetActive(true).
  LevelManager& MakePanel() {
    auto& panel = Build([this]() -> eng::GameObject& {
      auto& p = eng::GameObject::Create("LevelSelectionPanel");
      auto& m = p.AddComponent<LevelManager>();
      auto text = [&](const char* n) {
        return &eng::GameObject::Create(n, &p).AddComponent<eng::Text>();
      };
      auto bar = [&](const char* n) {
        return &eng::GameObject::Create(n, &p).AddComponent<eng::Image>();
      };
      m.EHtxt = text("EH"), m.EStxt = text("ES"), m.EDtxt = text("ED"), m.Enametxt = text("EN");
      m.cxp = text("cxp"), m.txp = text("txp"), m.lvlnum = text("lvl");
      m.PH = text("PH"), m.PD = text("PD"), m.PS = text("PS");
      m.Hbar = bar("H"), m.Sbar = bar("S"), m.Dbar = bar("D"), m.xpbar = bar("xp");
      m.phbar = bar("ph"), m.psbar = bar("ps"), m.pdbar = bar("pd");
      auto& grid = eng::GameObject::Create("Levels", &p);
      auto& markers = grid.AddComponent<LevelSelectionbtns>();
      for (int i = 0; i < kLevels; ++i) {
        auto& button = eng::GameObject::Create("Level" + std::to_string(i), &grid);
        auto& marker = eng::GameObject::Create("Marker", &button);
        auto& anim = marker.AddComponent<MarkerAnimator>();
        m.btnAni.emplace_back(&button);
        m.icons.emplace_back(&marker);
        // The manager and the marker list hold the same animators, so both write the same "start"
        // flags and have to agree on the selected level.
        m.redicon.emplace_back(&anim);
        markers.redIcon.emplace_back(&anim);
        // Health rises by 10 per level, so level 0 has 275 and level 3 has 305; the distinct enemy
        // names show which row is on display.
        m.levelUi.push_back({"enemy" + std::to_string(i), 275.0f + 10 * i, 400, 1000});
      }
      m.levelSelectionPannel = &p;
      p.SetActive(false);
      return p;
    });
    return *panel.GetComponent<LevelManager>();
  }
  // Checks every button, so exactly one may be enlarged, show its icon and pulse. The selection is
  // held in two statics, and both must name the same level.
  void ExpectHighlighted(LevelManager& m, int level) {
    for (int i = 0; i < kLevels; ++i) {
      const auto n = static_cast<size_t>(i);
      const bool on = i == level;
      EXPECT_FLOAT_EQ(m.btnAni[n]->transform().localScale.y, on ? 2.0f : 1.3f) << i;
      EXPECT_EQ(m.icons[n]->activeSelf(), on) << i;
      EXPECT_EQ(m.redicon[n]->GetBool("start"), on) << i;
    }
    EXPECT_EQ(Constants::selectedLevel, level);
    EXPECT_EQ(LevelManager::SelectedLevel, level);
  }
};

TEST_F(LevelSelectionTest, FreshStartHighlightsLevelZeroAndShowsPlayerAndEnemy) {
  // Levels are stored from 0 but shown from 1 with two digits, so 2 reads "03". Row 2 asks for 75
  // experience, so 30 fills 30/75 = 0.4 of the bar.
  Constants::SetPlayerLvl(2);
  Constants::SetPlayerXp(30);
  LevelManager& m = MakePanel();
  m.gameObject().SetActive(true);
  Frames(2);
  ExpectHighlighted(m, 0);
  EXPECT_EQ(m.Enametxt->text(), "enemy0");
  EXPECT_EQ(m.EHtxt->text(), "275");
  EXPECT_FLOAT_EQ(m.Hbar->fillAmount(), 0.5f) << "health 275 of 550";
  EXPECT_FLOAT_EQ(m.Dbar->fillAmount(), 1.0f) << "damage 1000 of 1000";
  EXPECT_FLOAT_EQ(m.Sbar->fillAmount(), 0.4f);
  EXPECT_EQ(m.lvlnum->text(), "03");
  EXPECT_EQ(m.cxp->text(), "30");
  EXPECT_EQ(m.txp->text(), "75");
  EXPECT_FLOAT_EQ(m.xpbar->fillAmount(), 0.4f);
  EXPECT_EQ(m.PH->text(), "300");
  EXPECT_EQ(m.PS->text(), "40");
  EXPECT_EQ(m.PD->text(), "600");
  // 300 health fills 0.3, so the player's bar is full at 1000, while the enemy's health bar above
  // is full at 550.
  EXPECT_FLOAT_EQ(m.phbar->fillAmount(), 0.3f);
}

TEST_F(LevelSelectionTest, TheMarkerListOnEnableSwitchesOffAllButTheSelectedMarker) {
  LevelManager& m = MakePanel();
  m.gameObject().SetActive(true);
  Frames();
  eng::GameObject* grid = m.gameObject().FindChild("Levels");
  ASSERT_NE(grid, nullptr);
  // The list does its work when it is enabled, so it has to go off and on again for the test to
  // see it.
  grid->SetActive(false);
  for (auto& a : m.redicon) a->SetBool("start", true);  // as left by something else
  // Written directly instead of through btnSelect, which would have updated the markers itself and
  // hidden the list's part.
  Constants::selectedLevel = 4;
  grid->SetActive(true);  // only the marker list wakes up; the panel stays as it was
  for (int i = 0; i < kLevels; ++i)
    EXPECT_EQ(m.redicon[static_cast<size_t>(i)]->GetBool("start"), i == 4) << i;
}

TEST_F(LevelSelectionTest, SelectionSurvivesBackAndReopenAndOnlyPlayAndBackSound) {
  LevelManager& m = MakePanel();
  m.gameObject().SetActive(true);
  Frames();
  // Drops whatever opening the panel recorded, so the empty check covers btnSelect alone.
  recorder_.Clear();
  m.btnSelect(3);
  ExpectHighlighted(m, 3);
  EXPECT_EQ(m.Enametxt->text(), "enemy3");
  EXPECT_TRUE(recorder_.sounds.empty()) << "selecting plays no sound";
  // Back hides the panel but leaves the static selection in place, and reopening restores level 3
  // from it instead of starting at 0.
  m.LevelSelectionBack();
  EXPECT_EQ(Count("one_shot:BackButtonClip"), 1);
  EXPECT_FALSE(m.gameObject().activeSelf());
  m.gameObject().SetActive(true);
  Frames();
  ExpectHighlighted(m, 3);
  m.btnplay();
  EXPECT_EQ(Count("one_shot:ButtonClick"), 1);
  // The scene changes during these frames, so the checks that follow read the engine and the
  // static selection, not the panel.
  Frames();
  EXPECT_EQ(engine_->ActiveScene()->name(), "GamePlay");
  EXPECT_EQ(Constants::selectedLevel, 3);
}

TEST_F(LevelSelectionTest, LevelsOutsideTheTableAreIgnoredWithAWarning) {
  LevelManager& m = MakePanel();
  m.gameObject().SetActive(true);
  Frames();
  m.btnSelect(2);
  // One below the table, the first index past its end (5) and one far outside.
  for (int bad : {-1, kLevels, 1000}) {
    // A fresh capture for each value, so each bad call must give exactly one warning of its own.
    eng::LogCapture log;
    m.btnSelect(bad);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1) << bad;
    ExpectHighlighted(m, 2);
  }
  // A stale selectedLevel (a longer table elsewhere, a driver write) meets the reopened panel.
  m.gameObject().SetActive(false);
  Constants::selectedLevel = 42;
  eng::LogCapture log;
  m.gameObject().SetActive(true);
  // At least one instead of exactly one, because the manager and the marker list both read the
  // selection as the panel wakes.
  EXPECT_GE(log.Count(eng::LogLevel::Warning), 1);
  // The fallback is level 2, the last valid choice, not 0, and the stale 42 is overwritten in
  // Constants as well.
  ExpectHighlighted(m, 2);
}

TEST_F(LevelSelectionTest, SecondManagerRemovesItsOwnObject) {
  LevelManager& first = MakePanel();
  LevelManager& second = MakePanel();
  // Held as a Ref because the object destroys itself during the next frames; the plain reference
  // must not be used after that, while the Ref simply tests false.
  eng::Ref<eng::GameObject> secondObject(&second.gameObject());
  Frames();
  EXPECT_EQ(LevelManager::instance(), &first);
  EXPECT_FALSE(secondObject);
}

TEST_F(LevelSelectionTest, MarkerPulsesOnlyWhileStarted) {
  auto& o = eng::GameObject::Create("Marker");
  auto& anim = o.AddComponent<MarkerAnimator>();
  Frames(10);
  EXPECT_EQ(o.transform().localScale, glm::vec3(1.0f));
  anim.SetBool("start", true);
  Frames(10);
  EXPECT_NE(o.transform().localScale.x, 1.0f);
  anim.SetBool("start", false);
  // Stopping puts the scale back within the SetBool call; no frame runs in between.
  EXPECT_EQ(o.transform().localScale, glm::vec3(1.0f));
}

}  // namespace
