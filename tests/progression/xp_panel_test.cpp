// The two experience panels on a timeline: what has happened at each moment after the panel
// is shown, that hiding it early cancels the level-up, and that showing it again starts over.
#include <algorithm>

#include "progression/XpUpdate.h"
#include "progression/levelComplete.h"
#include "progression_fixture.h"

namespace progression_test {
namespace {

// Puts one controller and 25 stored experience behind every panel test. With a first target of 10,
// the level-up leaves level 1 with 15 of 100.
class XpPanelTest : public ProgressionTest {
 protected:
  // Row 1 (the level reached from 25 XP) has health 200, speed 4.1 and power
  // (11 + 30 + 20) x 10 = 610.
  void SetUp() override {
    ProgressionTest::SetUp();
    MakeController(Table({10, 100}));
    Progress(0, 25);
  }

  template <class Panel>
  Panel& MakePanel() {
    auto& object = eng::GameObject::Create("Panel");
    // The object is made inactive before the panel is added, so the sequence cannot start while
    // its fields are still unset. A test starts the timeline itself with SetActive(true).
    object.SetActive(false);
    auto& panel = object.AddComponent<Panel>();
    panel.cxp = &MakeText("cxp");
    panel.txp = &MakeText("txp");
    panel.lvlnum = &MakeText("lvlnum");
    panel.PS = &MakeText("PS");
    panel.PH = &MakeText("PH");
    panel.PD = &MakeText("PD");
    panel.xpbar = &MakeImage("xpbar");
    panel.phbar = &MakeImage("phbar");
    panel.pdbar = &MakeImage("pdbar");
    panel.psbar = &MakeImage("psbar");
    return panel;
  }

  // Seconds after the panel is shown at which each step happens.
  struct Timeline {
    // The level-up is not listed here because it comes at 3 seconds in both panels; only these
    // later steps differ.
    double xpText, health, speed, power;
  };

  // Checks just before and after each step; tweens (0.1 to 0.5 s) end before the next check.
  template <class Panel>
  void CheckTimeline(const Timeline& at) {
    // Runs a whole sequence on either panel type. Each step is bracketed by a check 0.05 s before
    // it, which proves it has not come early, and one after it. The sound count rises by one at
    // the level-up and at each statistic, but not at the experience step, ending at 4.
    Panel& panel = MakePanel<Panel>();
    eng::LogCapture log;
    panel.gameObject().SetActive(true);
    // Later checks are offsets from this moment, so small overshoots of single runs do not add up.
    const double shown = eng::Time::time();

    RunUntil(shown, 2.95);
    EXPECT_EQ(panel.lvlnum->text(), "");
    EXPECT_EQ(Constants::PlayerLvl(), 0);
    EXPECT_EQ(xpgains(), 0);

    RunUntil(shown, 3.05);
    EXPECT_EQ(Constants::PlayerLvl(), 1);
    EXPECT_EQ(panel.lvlnum->text(), "02");
    EXPECT_EQ(panel.txp->text(), "100");
    EXPECT_EQ(panel.cxp->text(), "15");
    EXPECT_EQ(xpgains(), 1);
    // One level-up line and one line from the panel itself; the count is checked first because
    // both entries are indexed next.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "XP UPDATES");
    EXPECT_EQ(log.Lines()[1].text, "yaha ata ha 5sec ");

    // A kill after the level-up: the experience step reads the store again.
    Constants::SetPlayerXp(17);
    RunUntil(shown, at.xpText - 0.05);
    EXPECT_EQ(panel.cxp->text(), "15");
    RunUntil(shown, at.xpText + 0.05);
    EXPECT_EQ(panel.cxp->text(), "17");
    EXPECT_EQ(panel.PH->text(), "");

    RunUntil(shown, at.health - 0.05);
    EXPECT_EQ(panel.PH->text(), "");
    EXPECT_EQ(xpgains(), 1);
    RunUntil(shown, at.health + 0.3);
    EXPECT_EQ(panel.PH->text(), "200");
    // Fills are measured against row 9's health of 1000, so 200 gives 0.2.
    EXPECT_FLOAT_EQ(panel.phbar->fillAmount(), 0.2f);
    EXPECT_EQ(panel.PS->text(), "");
    EXPECT_EQ(xpgains(), 2);

    RunUntil(shown, at.speed - 0.05);
    EXPECT_EQ(panel.PS->text(), "");
    RunUntil(shown, at.speed + 0.3);
    // Speed is shown times ten, 4.1 as 41, and the bar fills to 41 / 1000.
    EXPECT_EQ(panel.PS->text(), "41");
    EXPECT_FLOAT_EQ(panel.psbar->fillAmount(), 0.041f);
    EXPECT_EQ(panel.PD->text(), "");
    EXPECT_EQ(xpgains(), 3);

    RunUntil(shown, at.power - 0.05);
    EXPECT_EQ(panel.PD->text(), "");
    // The power step gets 0.6 s because its tween may take up to 0.5 s; a check after 0.3 s could
    // see a half-counted number.
    RunUntil(shown, at.power + 0.6);
    EXPECT_EQ(panel.PD->text(), "610");
    EXPECT_FLOAT_EQ(panel.pdbar->fillAmount(), 0.61f);
    EXPECT_EQ(xpgains(), 4);

    // Five quiet seconds show that the sequence ends here and neither repeats a step nor levels up
    // again.
    RunUntil(shown, at.power + 5);
    EXPECT_EQ(xpgains(), 4);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(Constants::PlayerLvl(), 1);
  }

  // Counts log lines with exactly this text. It hides the inherited Count inside this class, but
  // xpgains() is defined in the base class and still uses that one.
  static int Count(const eng::LogCapture& log, std::string_view text) {
    return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(),
                                          [&](const auto& l) { return l.text == text; }));
  }
};

TEST_F(XpPanelTest, XpUpdateRevealsAtThreeFourFiveSixSeven) {
  CheckTimeline<XpUpdate>({4, 5, 6, 7});
}

TEST_F(XpPanelTest, LevelCompleteHoldsOneSecondLonger) {
  // The level-up stays at 3 seconds; the experience text and everything after it come one second
  // later than in XpUpdate.
  CheckTimeline<levelComplete>({5, 6, 7, 8});
}

TEST_F(XpPanelTest, HidingThePanelBeforeThreeSecondsCancelsTheLevelUp) {
  auto& panel = MakePanel<levelComplete>();
  eng::LogCapture log;
  panel.gameObject().SetActive(true);
  RunFor(2);
  panel.gameObject().SetActive(false);
  // Together with the first 2 seconds this passes the last step at 8, so a sequence that was still
  // running would have shown itself.
  RunFor(10);
  EXPECT_EQ(Constants::PlayerLvl(), 0);
  EXPECT_FLOAT_EQ(Constants::PlayerXp(), 25);
  EXPECT_EQ(panel.lvlnum->text(), "");
  EXPECT_EQ(panel.PD->text(), "");
  EXPECT_EQ(xpgains(), 0);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(XpPanelTest, ShowingThePanelAgainStartsFromTheBeginning) {
  auto& panel = MakePanel<XpUpdate>();
  eng::LogCapture log;
  panel.gameObject().SetActive(true);
  // 4.5 s lies between the experience step at 4 and the health step at 5.
  RunFor(4.5);  // levelled up, experience shown, health not yet
  ASSERT_EQ(Count(log, "yaha ata ha 5sec "), 1);
  panel.gameObject().SetActive(false);
  RunFor(3);  // the old sequence would have shown all three statistics by now
  EXPECT_EQ(panel.PH->text(), "");
  EXPECT_EQ(xpgains(), 1);

  // The player is now at level 1 with a target of 100, so 150 gives a second level-up to level 2
  // with 50 left, and the health shown comes from row 2.
  Constants::SetPlayerXp(150);
  panel.gameObject().SetActive(true);
  const double shown = eng::Time::time();
  RunUntil(shown, 2.95);
  EXPECT_EQ(Count(log, "yaha ata ha 5sec "), 1);
  EXPECT_EQ(panel.PH->text(), "");
  RunUntil(shown, 3.05);
  EXPECT_EQ(Count(log, "yaha ata ha 5sec "), 2);
  EXPECT_EQ(Constants::PlayerLvl(), 2);
  EXPECT_FLOAT_EQ(Constants::PlayerXp(), 50);
  EXPECT_EQ(panel.lvlnum->text(), "03");
  RunUntil(shown, 5.3);
  EXPECT_EQ(panel.PH->text(), "300");
  // One sound from the first showing, then the second level-up and its health step.
  EXPECT_EQ(xpgains(), 3);
}

TEST_F(XpPanelTest, WithoutAControllerThePanelWarnsAndStops) {
  eng::Destroy(XpController::instance()->gameObject());
  // The frame completes the destruction, so the panel finds no controller when it is shown.
  engine_->Frame(1.0f / 60);
  auto& panel = MakePanel<XpUpdate>();
  eng::LogCapture log;
  panel.gameObject().SetActive(true);
  RunFor(10);
  // One warning for the whole 10 seconds: the sequence stops instead of complaining at every step.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("XpUpdate '/Panel': no XpController"));
  EXPECT_EQ(panel.PH->text(), "");
  EXPECT_EQ(xpgains(), 0);
}

TEST_F(XpPanelTest, AnUnsetFieldIsSkippedWithAWarning) {
  auto& panel = MakePanel<XpUpdate>();
  panel.PS = nullptr;
  eng::LogCapture log;
  panel.gameObject().SetActive(true);
  RunFor(8);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("PS is not set"));
  EXPECT_EQ(panel.PD->text(), "610");
  // The speed step still plays its sound without its text, so the total is the same 4 as in a
  // complete panel.
  EXPECT_EQ(xpgains(), 4);
}

}  // namespace
}  // namespace progression_test
