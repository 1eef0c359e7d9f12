/*
 * Checks the in-game UI by calling its button handlers directly inside a running engine with three
 * registered scenes. Loading "GamePlay" runs a builder that makes a new UI and counts itself, so a
 * reload shows up as a higher count. A handler that requests a scene needs a frame before the
 * change can be seen, and the UI must then be looked up again because the old one has been
 * replaced. Player progress, the selected level, the alive flag and the recorded sounds are shared
 * with the fixture, so tests clear or set what they compare.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/ui/Text.h"
#include "play/GamePlayUi.h"
#include "play/play_fixture.h"

namespace {

using eng::GameObject;
using play_test::PlayTest;

class GamePlayUiTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    // Three scenes so reloads can be told apart; each build of "GamePlay" counts itself. The
    // fixture's objects are kept across loads, as the game's singletons are.
    engine_->RegisterScene(0, "Splash", [](eng::SceneBuild&) {});
    engine_->RegisterScene(1, "MainMenu", [](eng::SceneBuild&) {});
    // Runs on every load of scene 2. It captures `this`, so the fixture must outlive the engine's
    // use of it.
    engine_->RegisterScene(2, "GamePlay", [this](eng::SceneBuild&) {
      ++builds_;
      MakeUi();
    });
    eng::DontDestroyOnLoad(combat_->gameObject());
    // Loads at once, so a test begins with a UI in place and builds_ at 1.
    engine_->LoadSceneNow(2);
  }

  // Builds the UI with visibly wrong starting values: bars nearly empty, the pause panel and the
  // layout editor hidden. A handler or the start-up code has to change them for the checks to
  // pass.
  GameObject& MakeUi() {
    auto& o = GameObject::Create("GamePlayUi");
    auto& ui = o.AddComponent<GamePlayUi>();
    auto& pause = GameObject::Create("PausePanel", &o);
    pause.SetActive(false);
    ui.PausePanel = &pause;
    ui.PlayerLevel = &GameObject::Create("LevelText", &o).AddComponent<eng::Text>();
    ui.XpBar = &Bar("XpBar", &o);
    ui.XpBar->SetFillAmount(0.2f);
    ui.greenPH = &Bar("Green", &o);
    ui.redPh = &Bar("Red", &o);
    ui.greenPH->SetFillAmount(0.1f);
    ui.redPh->SetFillAmount(0.1f);
    auto& editor = GameObject::Create("CustomizeUICanvas", &o);
    editor.SetActive(false);
    ui.CustomizeUICanvas = &editor;
    ui.playerControllCanvas = &GameObject::Create("PlayCanvas", &o);
    ui.NextLevelButton = &GameObject::Create("NextLevelButton", &o);
    // Three levels mean indexes 0 to 2, which makes 2 the last one.
    ui.levelCount = 3;
    return o;
  }
  // Searches by path at every call, because a reload replaces the object. Don't keep the reference
  // across a frame that may load a scene.
  GamePlayUi& Ui() const {
    return *engine_->Find("GamePlay/GamePlayUi")->GetComponent<GamePlayUi>();
  }
  GameObject& Panel() const { return *Ui().PausePanel; }

  int builds_ = 0;
};

TEST_F(GamePlayUiTest, StartFillsTheHeadsUpDisplay) {
  // Levels are stored from 0 and shown from 1 with two digits: 0 becomes "01" and 11 becomes "12".
  // Each pass reloads the scene, since the text is filled at the start.
  for (auto [stored, text] : {std::pair{0, "01"}, {11, "12"}}) {
    Constants::SetPlayerLvl(stored);
    engine_->LoadScene(2);
    Frames(2);
    EXPECT_EQ(Ui().PlayerLevel->text(), text);
    EXPECT_EQ(Ui().XpBar->fillAmount(), 1.0f);
    // A row's health (hundreds) clamps to a full bar.
    EXPECT_EQ(Ui().greenPH->fillAmount(), 1.0f);
    EXPECT_EQ(Ui().redPh->fillAmount(), 1.0f);
  }
}

TEST_F(GamePlayUiTest, PauseAndResumeRestartTheMusicAndResumeSetsTimeScaleOne) {
  Frames();
  // Drops the sounds made while the level started, so the list compared at the end holds just
  // those of the pause and the resume.
  recorder_.sounds.clear();
  eng::LogCapture log;
  Ui().GamePause();
  EXPECT_FALSE(alive());
  EXPECT_TRUE(Panel().activeSelf());
  EXPECT_EQ(eng::Time::timeScale(), 1.0f) << "the pause itself leaves time running";
  eng::Time::SetTimeScale(0.25f);  // time slowed by something else while the panel was up
  Ui().Resume();
  EXPECT_TRUE(alive());
  EXPECT_FALSE(Panel().activeSelf());
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_TRUE(log.Contains("resume"));
  EXPECT_EQ(recorder_.sounds,
            (std::vector<std::string>{"one_shot:ButtonClick", "stop:GamePlayClip",
                                      "one_shot:ButtonClick", "play:GamePlayClip"}));
}

// The handler is no toggle: a second call clicks again but leaves the panel up and the player
// frozen.
TEST_F(GamePlayUiTest, PausingTwiceClicksTwiceAndStaysPaused) {
  Frames();
  recorder_.sounds.clear();
  Ui().GamePause();
  Ui().GamePause();
  EXPECT_EQ(Count("one_shot:ButtonClick"), 2);
  EXPECT_TRUE(Panel().activeSelf());
  EXPECT_FALSE(alive());
}

TEST_F(GamePlayUiTest, RestartAndTryAgainReloadTheActiveScene) {
  Frames();
  // Both handlers must behave alike, so they run through the same steps by member pointer. Pausing
  // first makes the alive check meaningful.
  for (auto op : {&GamePlayUi::restart, &GamePlayUi::tryagain}) {
    const int before = builds_;
    Ui().GamePause();
    (Ui().*op)();
    // Checked before a frame runs, so it is the handler and not the reloaded scene that lifts the
    // freeze.
    EXPECT_TRUE(alive());
    Frames();
    EXPECT_EQ(engine_->ActiveScene()->buildIndex(), 2);
    EXPECT_EQ(builds_, before + 1);
    // Panel() finds the new UI here, whose panel is hidden because the builder made it so.
    EXPECT_FALSE(Panel().activeSelf());
  }
}

TEST_F(GamePlayUiTest, TheMainMenuButtonsLoadTheMainMenu) {
  for (auto op : {&GamePlayUi::MainMenu, &GamePlayUi::MainMenuOK, &GamePlayUi::btnMainMenu}) {
    // The previous pass left the main menu active, where Ui() would find nothing, so the level is
    // loaded again first.
    engine_->LoadSceneNow(2);
    recorder_.sounds.clear();
    (Ui().*op)();
    Frames();
    EXPECT_EQ(engine_->ActiveScene()->name(), "MainMenu");
    EXPECT_EQ(Count("one_shot:BackButtonClip"), 1);
  }
}

TEST_F(GamePlayUiTest, CustomizeHandsTheScreenToTheLayoutEditor) {
  Ui().CustomizeControll();
  EXPECT_TRUE(Ui().CustomizeUICanvas->activeSelf());
  EXPECT_FALSE(Ui().playerControllCanvas->activeSelf());
}

// Losing the focus pauses a level only while the player is alive. Getting it back does not resume.
TEST_F(GamePlayUiTest, LosingTheFocusPausesARunningLevelOnly) {
  Frames();
  recorder_.sounds.clear();
  engine_->BroadcastApplicationFocus(false);
  EXPECT_TRUE(Panel().activeSelf());
  EXPECT_FALSE(alive());
  engine_->BroadcastApplicationFocus(true);
  EXPECT_TRUE(Panel().activeSelf());  // the player comes back to the pause panel
  engine_->BroadcastApplicationFocus(false);
  EXPECT_EQ(Count("one_shot:ButtonClick"), 1);  // already paused: not again

  // Dead or won, the alive flag is already down: nothing to pause.
  Ui().Resume();
  combat_->isAlive = false;
  engine_->BroadcastApplicationFocus(false);
  EXPECT_FALSE(Panel().activeSelf());
}

TEST_F(GamePlayUiTest, NextLevelPlaysTheFollowingLevelUntilTheLast) {
  Frames();
  EXPECT_TRUE(Ui().NextLevelButton->activeSelf());
  // With builds_ at 1 from SetUp, the first call selects level 1 and makes the second build; the
  // next selects level 2 and makes the third.
  Ui().NextLevel();
  Frames(2);
  EXPECT_EQ(Constants::selectedLevel, 1);
  EXPECT_EQ(builds_, 2);
  Ui().NextLevel();
  Frames(2);
  EXPECT_EQ(Constants::selectedLevel, 2);
  EXPECT_FALSE(Ui().NextLevelButton->activeSelf());  // the last of three
  eng::LogCapture log;
  // There is no level after index 2, so the call changes neither the selection nor the number of
  // builds and logs one warning.
  Ui().NextLevel();
  Frames();
  EXPECT_EQ(Constants::selectedLevel, 2);
  EXPECT_EQ(builds_, 3);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

}  // namespace
