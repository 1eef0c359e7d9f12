// A full-screen ad through the real binary, as a phone shows one: the game's clock holds
// while it covers the screen (the trace's game time stands still, the time scale stays 1), and
// the win panel's level-up, which waits on game time, plays out after the interstitial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameRun.h"

using nlohmann::json;
using test_support::GameRun;

namespace {

const json* State(const std::vector<json>& trace, const std::string& label) {
  return GameRun::First(trace, {{"ev", "state"}, {"label", label}});
}

// The first trace line after line `after` that has every key of `match`, or null.
const json* FirstAfter(const std::vector<json>& trace, const json* after, const json& match) {
  bool past = after == nullptr;
  for (const json& line : trace) {
    if (!past) {
      past = &line == after;
      continue;
    }
    std::vector<json> one{line};
    if (GameRun::First(one, match)) return &line;
  }
  return nullptr;
}

int RunSteps(GameRun& run, const json& steps) {
  const json scenario = {{"prefs", {{"isConsentYes", {{"int", 1}}}, {"PlayerXp", {{"float", 30}}}}},
                         {"steps", steps}};
  return run.Run(
      {"--scenario", run.WriteScenario(scenario).string(), "--trace", run.tracePath().string()});
}

TEST(AdHoldScenario, GameTimeStandsStillWhileAnInterstitialShows) {
  GameRun run("ad-hold");
  ASSERT_EQ(
      RunSteps(run, {{{"wait", 2.5}},
                     {{"call", {{"path", "DontDestroyOnLoad/AdsManager"}, {"op", "ShowAdds"}}}},
                     {{"frames", 2}},
                     {{"dump", "shown"}},
                     {{"frames", 240}},
                     {{"dump", "later"}},
                     {{"frames", 120}},
                     {{"dump", "closed"}}}),
      0)
      << run.err();
  const auto trace = run.Trace();
  if (const json* f = GameRun::First(trace, {{"ev", "step_failed"}})) FAIL() << f->dump();
  ASSERT_NE(GameRun::First(trace, {{"ev", "ad"}, {"op", "show"}}), nullptr) << "no ad showed";
  const json* shown = State(trace, "shown");
  const json* later = State(trace, "later");
  const json* closed = State(trace, "closed");
  ASSERT_TRUE(shown && later && closed);
  EXPECT_TRUE(GameRun::First(
      (*shown)["state"]["objects"],
      {{"path", "DontDestroyOnLoad/AdOverlay/FullScreen"}, {"activeInHierarchy", true}}));
  EXPECT_DOUBLE_EQ((*later)["t"].get<double>(), (*shown)["t"].get<double>())
      << "4 s of frames under the ad moved the game's clock";
  EXPECT_EQ((*later)["state"]["time_scale"], 1.0);
  // The ad lasts 5 s: once it has closed, game time runs again.
  EXPECT_GT((*closed)["t"].get<double>(), (*later)["t"].get<double>());
  EXPECT_EQ(GameRun::First(trace, {{"ev", "time_scale"}, {"value", 0.0}}), nullptr);
}

TEST(AdHoldScenario, TheWinPanelLevelsUpOnlyAfterTheInterstitialCloses) {
  GameRun run("ad-win");
  const std::string menu = "MainMenu/Canvas/";
  ASSERT_EQ(RunSteps(run, {{{"wait", 2.5}},
                           {{"click", menu + "Menu/PlayButton"}},
                           {{"click", menu + "LevelSelectionPanel/Levels/Level0"}},
                           {{"click", menu + "LevelSelectionPanel/PlayButton"}},
                           {{"frames", 3}},
                           {{"hit", {{"path", "GamePlay/Enemies/Hydra1"}, {"amount", 150}}}},
                           {{"hit", {{"path", "GamePlay/Enemies/Hydra1"}, {"amount", 150}}}},
                           {{"wait", 6.2}},
                           {{"dump", "under-ad"}},
                           {{"wait", 12}}}),
            0)
      << run.err();
  const auto trace = run.Trace();
  if (const json* f = GameRun::First(trace, {{"ev", "step_failed"}})) FAIL() << f->dump();
  const json* shown =
      GameRun::First(trace, {{"ev", "ad"}, {"op", "show"}, {"kind", "interstitial"}});
  ASSERT_NE(shown, nullptr) << "no interstitial after the win";
  const json* closed = FirstAfter(trace, shown, {{"ev", "ad"}, {"op", "closed"}});
  ASSERT_NE(closed, nullptr);
  const json* levelUp = GameRun::First(trace, {{"ev", "pref"}, {"key", "Playerlvl"}});
  ASSERT_NE(levelUp, nullptr) << "no level-up";
  EXPECT_EQ(FirstAfter(trace, closed, {{"ev", "pref"}, {"key", "Playerlvl"}}), levelUp)
      << "the level-up happened under the ad";
  // Panel at the win + 4 s, ad at + 2 s, level-up at + 3 s: one second of game time after it.
  EXPECT_NEAR(levelUp->at("t").get<double>() - closed->at("t").get<double>(), 1.0, 0.05);

  const json* under = State(trace, "under-ad");
  ASSERT_NE(under, nullptr);
  for (const json& o : (*under)["state"]["objects"]) {
    if (o["path"] == "GamePlay/LevelCanvas/LevelWinPannel/Window/Experience/LevelText") {
      EXPECT_EQ(o.value("text", ""), "") << "the level showed before the ad closed";
    }
  }
}

}  // namespace
