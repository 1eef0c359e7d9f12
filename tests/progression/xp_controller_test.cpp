// The experience controller: level-ups from stored experience (surplus carried over, the end of
// the table respected), the panel texts it writes, its clamped row look-up, and the singleton.
#include <limits>

#include "progression_fixture.h"

namespace progression_test {
namespace {

using XpControllerTest = ProgressionTest;

// One xpUpdate call: the stored level and experience before it, then what must be stored and shown
// after it. Table gives rows beyond `targets` a target of 1000, and levelUps is the number of "XP
// UPDATES" log lines expected.
struct UpdateCase {
  const char* what;
  int level;
  float xp;
  std::vector<float> targets;
  int endLevel;
  float endXp;
  const char* levelText;
  const char* targetText;
  const char* xpText;
  float fill;
  int levelUps;
};

TEST_F(XpControllerTest, XpUpdateLevelsUpAndShowsTheResult) {
  // Each level-up subtracts the current row's target and moves to the next row. For "three
  // level-ups", 250 - 10 - 100 - 100 leaves 40 at level 3, whose target is 500, so the bar ends at
  // 40 / 500 = 0.08. Reaching a target exactly also counts, leaving 0. From level 4, 130 - 50 - 60
  // leaves 20 of 70.
  const UpdateCase cases[] = {
      {"one level-up", 0, 25, {10, 100}, 1, 15, "02", "100", "15", 0.15f, 1},
      {"three level-ups", 0, 250, {10, 100, 100, 500}, 3, 40, "04", "500", "40", 0.08f, 3},
      {"exactly the target", 0, 10, {10, 100}, 1, 0, "02", "100", "0", 0.0f, 1},
      {"below the target", 2, 7.5f, {10, 100, 10}, 2, 7.5f, "03", "10", "7.5", 0.75f, 0},
      {"from a later level",
       4,
       130,
       {1, 1, 1, 1, 50, 60, 70},
       6,
       20,
       "07",
       "70",
       "20",
       20.0f / 70,
       2},
      // A stored level below 0 is bad data: it counts as level 0 and the first level-up
      // repairs it.
      {"negative stored level", -3, 25, {10, 100}, 1, 15, "02", "100", "15", 0.15f, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The controller is a singleton that keeps its first instance, so each case needs a new
    // engine; otherwise the next table would belong to a duplicate.
    FreshEngine();
    XpController& xp = MakeController(Table(c.targets));
    auto& bar = MakeImage("XpBar");
    auto& current = MakeText("cxp");
    auto& target = MakeText("txp");
    auto& levelNum = MakeText("lvlnum");
    Progress(c.level, c.xp);
    // Drops what the setup recorded, so the sound count below covers only the xpUpdate call.
    recorder_.Clear();
    eng::LogCapture log;

    xp.xpUpdate(bar, current, target, levelNum);
    RunFor(0.6);  // past the bar's tween, if a tween service runs

    EXPECT_EQ(Constants::PlayerLvl(), c.endLevel);
    EXPECT_FLOAT_EQ(Constants::PlayerXp(), c.endXp);
    EXPECT_EQ(levelNum.text(), c.levelText);
    EXPECT_EQ(target.text(), c.targetText);
    EXPECT_EQ(current.text(), c.xpText);
    EXPECT_NEAR(bar.fillAmount(), c.fill, 1e-6);
    // The sound plays once per call, whether the call brings no level-up or three.
    EXPECT_EQ(xpgains(), 1);
    int levelUps = 0;
    // The comparison yields 0 or 1, so the sum counts the matching log lines.
    for (const auto& line : log.Lines()) levelUps += line.text == "XP UPDATES";
    EXPECT_EQ(levelUps, c.levelUps);
  }
}

TEST_F(XpControllerTest, BelowTheTargetNothingIsStoredAndTheBarStillMoves) {
  XpController& xp = MakeController(Table({10, 100}));
  Progress(0, 9.5f);
  auto& bar = MakeImage("XpBar");  // images start full
  auto& current = MakeText("cxp");
  current.SetText("old");
  recorder_.Clear();
  xp.xpUpdate(bar, current, MakeText("txp"), MakeText("lvlnum"));
  // The recorder was cleared after Progress stored its values, so a write found here could only
  // come from xpUpdate.
  EXPECT_TRUE(recorder_.writes.empty());
  // The text changes at once, before a frame has run, while the bar needs time.
  EXPECT_EQ(current.text(), "9.5");
  // The bar tweens down from 1 to 9.5 / 10 = 0.95, so partway through it must lie strictly between
  // the two.
  RunFor(0.2);
  EXPECT_GT(bar.fillAmount(), 0.95f);
  EXPECT_LT(bar.fillAmount(), 1.0f);
  RunFor(0.4);
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.95f);
}

// The level-up leaves 25 - 10 = 15 against the next target of 100, so both the immediate write and
// the end of the tween are 0.15.
TEST_F(XpControllerTest, EachLevelUpSetsTheBarAtOnceBeforeTheTweenTakesOver) {
  XpController& xp = MakeController(Table({10, 100}));
  Progress(0, 25);
  auto& bar = MakeImage("XpBar");  // full
  xp.xpUpdate(bar, MakeText("cxp"), MakeText("txp"), MakeText("lvlnum"));
  // No frame yet: only the loop's own write can have moved the bar from full.
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.15f) << "the surplus over the new target, set in the loop";
  RunFor(0.6);
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.15f);
}

TEST_F(XpControllerTest, LevelUpStopsAtTheLastRowWithOneWarning) {
  XpController& xp = MakeController(Table({10, 10, 10, 10, 10, 10, 10, 10, 10, 10}));
  auto& bar = MakeImage("XpBar");
  auto& current = MakeText("cxp");
  auto& target = MakeText("txp");
  auto& levelNum = MakeText("lvlnum");
  Progress(7, 45);
  eng::LogCapture log;

  // From level 7, 45 becomes 35 at level 8 and 25 at level 9. Row 9 is the last one, so the loop
  // must stop there although 25 still covers its target of 10.
  xp.xpUpdate(bar, current, target, levelNum);
  EXPECT_EQ(Constants::PlayerLvl(), 9);
  EXPECT_FLOAT_EQ(Constants::PlayerXp(), 25);  // the rest waits instead of reading row 10
  EXPECT_EQ(levelNum.text(), "10");
  EXPECT_EQ(target.text(), "10");
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("covers the last level's target"));

  // A second call at the last level leaves the experience whole and adds no further warning; the
  // count is still the one from the first call.
  Constants::SetPlayerXp(60);
  xp.xpUpdate(bar, current, target, levelNum);
  EXPECT_EQ(Constants::PlayerLvl(), 9);
  EXPECT_FLOAT_EQ(Constants::PlayerXp(), 60);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

// Levels below 0 read row 0 and levels past the end read row 9, including both extremes of int.
// Each case looks up the same level twice to show that the warning is not repeated.
TEST_F(XpControllerTest, LevelRowClampsIntoTheTableAndWarnsOnce) {
  struct Case {
    int level;
    float health;  // names the row read
  };
  const Case cases[] = {{-1, 100},
                        {std::numeric_limits<int>::min(), 100},
                        {10, 1000},
                        {15, 1000},
                        {std::numeric_limits<int>::max(), 1000}};
  for (const auto& c : cases) {
    XpController& xp = MakeController(Table({}));
    eng::LogCapture log;
    EXPECT_EQ(xp.LevelRow(c.level).Health, c.health) << c.level;
    EXPECT_EQ(xp.LevelRow(c.level).Health, c.health) << c.level;
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1) << c.level;
    // Destruction takes effect in the following frame. Without both steps the next controller
    // would be a duplicate of this one.
    eng::Destroy(xp.gameObject());
    engine_->Frame(1.0f / 60);
  }
  XpController& xp = MakeController(Table({}));
  eng::LogCapture log;
  for (int level = 0; level < 10; ++level)
    EXPECT_EQ(xp.LevelRow(level).Health, 100.0f * static_cast<float>(level + 1));
  // Levels inside the table must log nothing at all, not merely no warning.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(XpControllerTest, StoredLevelBeyondTheTableReadsTheLastRow) {
  XpController& xp = MakeController(Table({}));
  // Level 14 lies past the ten rows, and 3 experience is below the last row's target of 1000, so
  // no level-up interferes.
  Progress(14, 3);
  EXPECT_EQ(xp.CurrentRow().Health, 1000);
  EXPECT_EQ(xp.CurrentStats().healthText, "1000");

  auto& levelNum = MakeText("lvlnum");
  xp.xpUpdate(MakeImage("XpBar"), MakeText("cxp"), MakeText("txp"), levelNum);
  // Only the row look-up is clamped. The stored level stays 14 and the panel shows 14 + 1, not the
  // last row's 10.
  EXPECT_EQ(Constants::PlayerLvl(), 14);
  EXPECT_EQ(levelNum.text(), "15");
}

// Experience below 0 makes playerLevel -1; the in-game display uses that as a row number.
TEST_F(XpControllerTest, NegativeExperienceReadsTheFirstRow) {
  XpController& xp = MakeController(Table({}));
  Constants::SetPlayerXp(-4);
  ASSERT_EQ(Constants::playerLevel(), -1);
  EXPECT_EQ(xp.LevelRow(Constants::playerLevel()).Health, 100);
}

// The first controller lives in the persistent scene and survives scene loads, while each scene
// brings a controller of its own that must give way to it. The duplicates' first target is 5 and
// the survivor's is 1000, so the table shows which one remained.
TEST_F(XpControllerTest, KeepsTheFirstControllerAcrossLoads) {
  std::vector<eng::Ref<eng::GameObject>> duplicates;
  auto withController = [&](eng::SceneBuild&) {
    // Held as Ref, so that a destroyed duplicate can be tested as false later instead of leaving a
    // dangling pointer.
    duplicates.emplace_back(&MakeController(Table({5})).gameObject());
  };
  engine_->RegisterScene(0, "Splash", withController);
  engine_->RegisterScene(1, "MainMenu", withController);
  XpController& first = MakeController(Table({}));
  eng::Ref<XpController> firstRef(&first);
  EXPECT_EQ(XpController::instance(), &first);
  EXPECT_EQ(first.gameObject().scene(), &engine_->Persistent());

  ASSERT_TRUE(engine_->LoadSceneNow(0));
  ASSERT_TRUE(engine_->LoadScene("MainMenu"));
  engine_->Frame(1.0f / 60);  // destroys the first duplicate, then loads the menu
  // The menu's duplicate was created during the previous frame, so it takes one more frame to go.
  engine_->Frame(1.0f / 60);
  ASSERT_EQ(duplicates.size(), 2u);
  EXPECT_FALSE(duplicates[0]);
  EXPECT_FALSE(duplicates[1]);
  ASSERT_TRUE(firstRef);
  EXPECT_EQ(XpController::instance(), &first);
  EXPECT_EQ(XpController::instance()->Palyerlevels[0].TargetXpToNewLevel, 1000);

  // Once the first controller is destroyed the singleton is empty again, and a new one can take
  // its place.
  eng::Destroy(first.gameObject());
  engine_->Frame(1.0f / 60);
  EXPECT_EQ(XpController::instance(), nullptr);
  XpController& third = MakeController(Table({}));
  EXPECT_EQ(XpController::instance(), &third);
}

TEST_F(XpControllerTest, PlayerHealthIsTheStartRowsHealthTruncated) {
  struct Case {
    float health;
    int expected;
  };
  // The fraction is cut toward zero, so 0.99 gives 0 and -2.7 gives -2. 3e9 does not fit an int
  // and must end at the largest int; a plain cast of such a float is undefined in C++.
  const Case cases[] = {{350.9f, 350}, {1000, 1000}, {0.99f, 0}, {-2.7f, -2}, {3e9f, 2147483647}};
  for (const auto& c : cases) {
    auto table = Table({});
    table[2].Health = c.health;
    XpController& xp = MakeController(table);
    // The level has to be stored before the first frame, because that is when PlayerHealth is
    // taken from the stored level's row.
    Progress(2, 0);
    engine_->Frame(1.0f / 60);
    EXPECT_EQ(XpController::PlayerHealth, c.expected) << c.health;
    eng::Destroy(xp.gameObject());
    engine_->Frame(1.0f / 60);
  }
}

// PlayerHealth is fixed by the first controller's start row. After the level-up, row 1 has health
// 200 in both tables, so a fresh read by either controller would show as 200 instead of 100.
TEST_F(XpControllerTest, PlayerHealthIgnoresLevelUpsAndLaterControllers) {
  XpController& xp = MakeController(Table({10}));
  Progress(0, 50);
  engine_->Frame(1.0f / 60);
  ASSERT_EQ(XpController::PlayerHealth, 100);

  xp.xpUpdate(MakeImage("XpBar"), MakeText("cxp"), MakeText("txp"), MakeText("lvlnum"));
  ASSERT_EQ(Constants::PlayerLvl(), 1);
  // The duplicate still gets its first frame before it is destroyed.
  MakeController(Table({}));
  engine_->Frame(1.0f / 60);
  engine_->Frame(1.0f / 60);
  EXPECT_EQ(XpController::PlayerHealth, 100);
}

}  // namespace
}  // namespace progression_test
