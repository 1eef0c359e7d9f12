/*
 * Runs the manager of a level through set-up, kill counting and winning, and checks the star
 * grading on its own. MakeManager wires a manager to enemies, start groups and panels, the first
 * frame places the player and enemies, and tests then raise the static WinCondition counter to
 * stand for kills. Reaching the target freezes the player at once, while the win panel, sounds and
 * stars follow four seconds later on a timer. Selected level, stored progress and WinCondition are
 * shared state, so values must be set before the manager is built or after its first frame,
 * depending on who reads them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fx/DistanceDrawByLayer.h"
#include "platform/ui/Text.h"
#include "play/GameplayManager.h"
#include "play/StarGrade.h"
#include "play/play_fixture.h"

namespace {

using eng::GameObject;
using play_test::PlayTest;

class GameplayManagerTest : public PlayTest {
 protected:
  // One start group with `points` enemy points, two big monsters, the given level table.
  GameplayManager& MakeManager(std::vector<PerLevelInfo> levels, int points = 3, int groups = 1) {
    // Each call adds two enemies to those already in the list, and the manager gets the whole
    // list. Indexes 0 and 1 therefore keep meaning the first two made in a test that builds
    // several managers.
    for (int i = 0; i < 2; ++i)
      enemies_.push_back(&GameObject::Create("Enemy" + std::to_string(i)));
    win_ = &GameObject::Create("LevelWinPannel");
    // The panels and the environment start hidden, so finding one active later means that the
    // manager showed it. On a repeated call win_, alert_ and env_ point to the newest objects.
    win_->SetActive(false);
    alert_ = &GameObject::Create("LevelAlertPanel");
    alert_->SetActive(false);
    env_ = &GameObject::Create("Enviornment");
    env_->SetActive(false);
    std::vector<PlayerPostion> groupList;
    for (int g = 0; g < groups; ++g) {
      PlayerPostion group;
      // Groups stand 100 units apart along x, the player's spot at z 5 and the enemy points at z
      // 20. A position therefore tells which kind of point was used.
      auto& spot = Point("Player" + std::to_string(g), glm::vec3(100.0f * g, 0, 5));
      spot.transform().SetEulerAngles(glm::vec3(0, 90, 0));
      group.plaPostions = &spot;
      for (int i = 0; i < points; ++i)
        group.enyPostion.emplace_back(&Point("G" + std::to_string(g) + "E" + std::to_string(i),
                                             glm::vec3(100.0f * g + i, 0, 20)));
      groupList.push_back(group);
    }
    // The component is filled in inside the callback, so the references are in place by the time
    // Build returns.
    auto& o = Build([&]() -> GameObject& {
      auto& m = GameObject::Create("GameplayManager");
      auto& c = m.AddComponent<GameplayManager>();
      c.Enviornment = env_;
      c.PostionsInGameplay = groupList;
      c.PlayerPostion = &combat_->gameObject();
      c.levelinfo = std::move(levels);
      for (GameObject* e : enemies_) c.Enimes.emplace_back(e);
      c.LevelWinPannel = win_;
      c.LevelAlertPanel = alert_;
      return m;
    });
    return *o.GetComponent<GameplayManager>();
  }

  std::vector<GameObject*> enemies_;
  GameObject* win_ = nullptr;
  GameObject* alert_ = nullptr;
  GameObject* env_ = nullptr;
};

TEST_F(GameplayManagerTest, SetUpShowsEnvironmentAndActivatesOnlyTheLevelsEnemy) {
  // A level row is the number of kills needed and then the indexes of its enemies: one kill, enemy
  // 1.
  GameplayManager& m = MakeManager({{1, {1}}});
  // Checked before any frame has run, so showing the environment and setting the instance must not
  // wait for one.
  EXPECT_TRUE(env_->activeSelf());
  EXPECT_EQ(GameplayManager::instance(), &m);
  // A leftover from an earlier level. It has to be reset to 0 in the first frame; at 7 it would
  // exceed the target of 1 and win at once.
  GameplayManager::WinCondition = 7;
  eng::LogCapture log;
  Frames();
  EXPECT_FALSE(enemies_[0]->activeSelf());
  EXPECT_TRUE(enemies_[1]->activeSelf());
  EXPECT_EQ(GameplayManager::WinCondition, 0);
  EXPECT_TRUE(alive());
  // Every enemy point has z 20, so the check holds whichever point was drawn.
  EXPECT_EQ(enemies_[1]->transform().position().z, 20.0f);  // at an enemy point of the group
  EXPECT_EQ(combat_->transform().position(), glm::vec3(0, 0, 5));
  EXPECT_NEAR(combat_->transform().eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_TRUE(log.Contains("levelselcted   0"));
  EXPECT_TRUE(log.Contains("playerlevel  0"));
  EXPECT_TRUE(log.Contains("Group0Select"));
  EXPECT_EQ(Count("stop:MainMenuClip") + Count("play:GamePlayClip"), 2);
}

// Two enemies and a single point: the second one is not left out for want of a free place.
TEST_F(GameplayManagerTest, TwoEnemiesMayShareOneEnemyPoint) {
  MakeManager({{2, {0, 1}}}, /*points=*/1);
  Frames();
  EXPECT_TRUE(enemies_[0]->activeSelf());
  EXPECT_TRUE(enemies_[1]->activeSelf());
  EXPECT_EQ(enemies_[0]->transform().position(), enemies_[1]->transform().position());
}

TEST_F(GameplayManagerTest, EveryStartGroupGetsPicked) {
  std::vector<bool> seen(3, false);
  for (int run = 0; run < 40; ++run) {
    // Fixed seeds make the 40 draws the same in every run, so the test cannot fail by chance on
    // one run and pass on another.
    eng::Random::Seed(static_cast<uint64_t>(run));
    eng::LogCapture log;
    GameplayManager& m = MakeManager({{1, {0}}}, 2, 3);
    Frames();
    for (int g = 0; g < 3; ++g)
      if (log.Contains("Group" + std::to_string(g) + "Select")) seen[static_cast<size_t>(g)] = true;
    // The old manager is gone, after a frame, before the next one is built.
    eng::Destroy(m.gameObject());
    Frames();
  }
  EXPECT_EQ(seen, std::vector<bool>(3, true));
}

// The counter starts at 0 and so meets the target in the first frame: the player freezes
// immediately and the panel follows after the usual delay.
TEST_F(GameplayManagerTest, TargetZeroWinsFourSecondsAfterTheStart) {
  MakeManager({{0, {0}}});
  Frames();
  EXPECT_FALSE(alive());
  RunFor(3.9);
  EXPECT_FALSE(win_->activeSelf());
  RunFor(0.2);
  EXPECT_TRUE(win_->activeSelf());
}

TEST_F(GameplayManagerTest, TargetTwoWithTwoEnemiesWinsAfterTheSecondKill) {
  GameplayManager& m = MakeManager({{2, {0, 1}}});
  Frames();
  // One kill short of the target: ten frames pass without a freeze or a pending win.
  GameplayManager::WinCondition = 1;
  Frames(10);
  EXPECT_TRUE(alive());
  EXPECT_FALSE(m.winPending());

  GameplayManager::WinCondition = 2;
  Frames();
  // Taken after the frame that noticed the second kill, so the delays below are measured from the
  // moment the timer was set.
  const double killed = eng::Time::time();
  EXPECT_FALSE(alive());  // frozen at once
  EXPECT_FALSE(win_->activeSelf());
  recorder_.sounds.clear();
  // The checks at 3.95 and 4.02 seconds close in on the four second delay from both sides.
  RunUntil(killed, 3.95);
  EXPECT_FALSE(win_->activeSelf());
  RunUntil(killed, 4.02);
  EXPECT_TRUE(win_->activeSelf());
  EXPECT_TRUE(m.levelComplete());
  EXPECT_EQ(Count("stop:GamePlayClip"), 1);
  EXPECT_EQ(Count("one_shot:LevelWinMusic"), 1);
  EXPECT_TRUE(m.IsInvoking("invokecalladd"));
  // A second timer runs out two seconds after the win, six after the kill; 5.95 and 6.05 bracket
  // it.
  RunUntil(killed, 5.95);
  EXPECT_TRUE(m.IsInvoking("invokecalladd"));
  RunUntil(killed, 6.05);
  EXPECT_FALSE(m.IsInvoking("invokecalladd"));
}

// Two counted deaths in one frame may carry the counter past the target; that is still a win,
// and the win is scheduled once however many frames the counter stays there.
TEST_F(GameplayManagerTest, PassingTheTargetWinsAndSchedulesTheWinOnce) {
  GameplayManager& m = MakeManager({{2, {0, 1}}});
  Frames();
  // One above the target of 2, which an equality test would miss.
  GameplayManager::WinCondition = 3;
  eng::LogCapture log;
  Frames(30);
  EXPECT_TRUE(m.winPending());
  EXPECT_TRUE(m.IsInvoking("levelwindelay"));
  // The counter stays past the target, so each further frame could schedule another win. An
  // unchanged number of timers shows that none does.
  const size_t timers = engine_->scheduler().TimerCount();
  Frames(30);
  EXPECT_EQ(engine_->scheduler().TimerCount(), timers);
  RunFor(4.0);
  EXPECT_TRUE(win_->activeSelf());
  int wins = 0;
  // Adds 1 for each line that is exactly "level win".
  for (const auto& line : log.Lines()) wins += line.text == "level win";
  EXPECT_EQ(wins, 1);
}

TEST_F(GameplayManagerTest, WarningShowsOnlyForALevelAboveTheStoredOne) {
  struct Case {
    int selected;
    bool warned;
  };
  // The stored level is 2, so selecting 3 warns and selecting 2, the equal case, does not.
  for (const Case c : {Case{3, true}, Case{2, false}}) {
    SCOPED_TRACE(c.selected);
    Constants::SetPlayerLvl(2);
    Constants::selectedLevel = c.selected;
    // Four rows, so that level 3 exists and the warning about a level outside the table stays out
    // of it.
    GameplayManager& m = MakeManager(std::vector<PerLevelInfo>(4, {1, {0}}));
    auto& text = GameObject::Create("AlertText").AddComponent<eng::Text>();
    m.alertText = &text;
    Frames();
    EXPECT_EQ(alert_->activeSelf(), c.warned);
    // Levels as the player sees them: stored level 2 is 03, level 3 is 04.
    if (c.warned) {
      EXPECT_EQ(text.text(),
                "Level 04 is above your monster's level 03.\nYou can play it, but "
                "the enemies hit hard.");
    }
    eng::Destroy(m.gameObject());
    Frames();
  }
}

TEST_F(GameplayManagerTest, ClosingTheWarningClicksAndHidesIt) {
  Constants::selectedLevel = 1;
  GameplayManager& m = MakeManager(std::vector<PerLevelInfo>(2, {1, {0}}));
  Frames();
  // Closing proves nothing unless the panel was up, so the test stops here if it was not. No
  // alertText is bound in this test; the panel shows without it.
  ASSERT_TRUE(alert_->activeSelf());
  recorder_.sounds.clear();
  m.closeAlert();
  EXPECT_FALSE(alert_->activeSelf());
  EXPECT_EQ(Count("one_shot:ButtonClick"), 1);
  EXPECT_TRUE(alive());
}

TEST_F(GameplayManagerTest, QualitySetsThePropsDrawDistance) {
  // An unknown quality such as 7 gets the middle distance of 150. It follows 300, so the value
  // cannot be a leftover from the pass before.
  for (auto [quality, distance] : {std::pair{0, 100.0f}, {1, 150.0f}, {2, 300.0f}, {7, 150.0f}}) {
    Constants::SetQuality(quality);
    GameplayManager& m = MakeManager({{1, {0}}});
    Frames();
    EXPECT_EQ(DistanceDrawByLayer::roomPropsLayer, distance) << quality;
    eng::Destroy(m.gameObject());
    Frames();
  }
}

TEST_F(GameplayManagerTest, ASelectedLevelOutsideTheTablePlaysTheLastRowWithAWarning) {
  // The table has rows 0 and 1, so 9 falls back to row 1, whose enemy is number 1.
  Constants::selectedLevel = 9;
  eng::LogCapture log;
  GameplayManager& m = MakeManager({{1, {0}}, {1, {1}}});
  Frames();
  EXPECT_EQ(m.CurrentLevelIndex(), 1);
  EXPECT_TRUE(enemies_[1]->activeSelf());
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

// A win is worth one star, health of at least half adds one, and so does a time within 90 seconds
// per kill. For example 170 seconds is too slow for one kill but inside the 180 allowed for two.
// Zero kills count as one, and a full health of 0 earns no health star.
TEST(StarGradeTest, HealthAndTimeEachEarnAStar) {
  const StarGrade grade{0.5f, 90.0f};
  struct Case {
    float left, full, seconds;
    int kills, stars;
  } cases[] = {
      {400, 500, 60, 1, 3},   // healthy and quick
      {250, 500, 90, 1, 3},   // both thresholds exactly
      {100, 500, 60, 1, 2},   // hurt, quick
      {400, 500, 200, 1, 2},  // healthy, slow
      {400, 500, 170, 2, 3},  // par grows with the kills
      {-20, 500, 500, 1, 1},  // barely alive and slow
      {400, 0, 60, 0, 2},     // no health reading: no health star; par of one kill
  };
  for (const Case& c : cases)
    EXPECT_EQ(grade.Stars(c.left, c.full, c.seconds, c.kills), c.stars)
        << c.left << "/" << c.full << " in " << c.seconds;
}

TEST_F(GameplayManagerTest, AWinStoresItsStarsAndKeepsTheBest) {
  Constants::selectedLevel = 1;
  // A target of 0 wins without a kill, which leaves the stars as the only thing under test. Two
  // rows are needed because level 1 is selected.
  GameplayManager& m = MakeManager(std::vector<PerLevelInfo>(2, {0, {0}}));
  std::array<eng::Image*, 3> stars{};
  for (size_t i = 0; i < stars.size(); ++i) {
    stars[i] = &Bar("Star" + std::to_string(i));
    m.winStars[i] = stars[i];
  }
  Frames();
  RunFor(4.1);
  ASSERT_TRUE(m.levelComplete());
  // No player health is bound: the win and the time earn two stars.
  EXPECT_EQ(m.earnedStars(), 2);
  Constants progress;
  EXPECT_EQ(progress.GetLevelStars(1), 2);
  // Two stars light the images at index 0 and 1 and leave index 2 dim, so these two checks find
  // the border.
  EXPECT_EQ(stars[1]->color, m.starLit);
  EXPECT_EQ(stars[2]->color, m.starDim);

  // Puts a better result in the store. The same two star win is then repeated and must not lower
  // the 3.
  progress.setLevelStars(1, 3);
  eng::Destroy(m.gameObject());
  Frames();
  GameplayManager& again = MakeManager(std::vector<PerLevelInfo>(2, {0, {0}}));
  Frames();
  RunFor(4.1);
  ASSERT_TRUE(again.levelComplete());
  EXPECT_EQ(progress.GetLevelStars(1), 3);
}

TEST_F(GameplayManagerTest, TheStarClockStopsWhileThePlayerIsPausedOrDown) {
  Constants::selectedLevel = 0;
  GameplayManager& m = MakeManager({{1, {0}}});
  Frames();
  // 200 seconds alone are far beyond the 90 second par, so if this stretch counted, the time star
  // would be lost and the result would be 1.
  combat_->isAlive = false;  // a long pause (or a death waiting on the revive offer)
  RunFor(200.0);
  combat_->isAlive = true;
  RunFor(10.0);
  // Set after the ten seconds of play; the further 4.1 seconds let the win delay run out.
  GameplayManager::WinCondition = 1;
  RunFor(4.1);
  ASSERT_TRUE(m.levelComplete());
  // Ten seconds of fighting is inside the 90 s par for one kill: the win and the time.
  EXPECT_EQ(m.earnedStars(), 2);
}

}  // namespace
