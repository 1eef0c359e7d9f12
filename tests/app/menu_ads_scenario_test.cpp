// The menu's ad timing through the real binary, as the trace shows it: the exit button asks
// for the interstitial before its click sound and its panel, LoadLevel by number asks for one
// and starts loading 1 s later (not more), the main menu stops the gameplay music at start,
// and the overloaded LoadLevel and PlayEffect answer to their own names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameRun.h"

using nlohmann::json;

namespace {

class MenuAds : public ::testing::Test {
 protected:
  // Runs from the splash with the consent answered; returns the exit status.
  int Run(const json& steps) {
    const json scenario = {{"prefs", {{"isConsentYes", {{"int", 1}}}}}, {"steps", steps}};
    const int status = run_.Run(
        {"--scenario", run_.WriteScenario(scenario).string(), "--trace", run_.tracePath().string()},
        5);
    trace_ = run_.Trace();
    return status;
  }
  const std::string& Err() const { return run_.err(); }
  // Index of the first event at or after `from` that satisfies `pred`, or -1.
  template <class P>
  long First(P pred, long from = 0) const {
    for (size_t i = static_cast<size_t>(from); i < trace_.size(); ++i)
      if (pred(trace_[i])) return static_cast<long>(i);
    return -1;
  }
  static bool InterstitialShow(const json& e) {
    return e["ev"] == "ad" && e["op"] == "show" &&
           (e["kind"] == "interstitial" || e["kind"] == "video");
  }

  test_support::GameRun run_{"menuads"};
  std::vector<json> trace_;
};

TEST_F(MenuAds, ExitAsksForTheInterstitialBeforeItsClickAndItsPanel) {
  ASSERT_EQ(Run({{{"wait", 2.0}},
                 {{"click", "MainMenu/Canvas/Menu/ExitButton"}},
                 {{"frames", 2}},
                 {{"quit", true}}}),
            0)
      << Err();
  const long show = First(InterstitialShow);
  ASSERT_GE(show, 0) << "no interstitial was shown";
  const long click =
      First([](const json& e) { return e["ev"] == "sound" && e["clip"] == "ButtonClick"; }, 0);
  const long panel = First([](const json& e) {
    return e["ev"] == "active" && e["path"] == "MainMenu/Canvas/ExitPanel" && e["value"] == true;
  });
  ASSERT_GE(click, 0);
  ASSERT_GE(panel, 0);
  EXPECT_LT(show, click) << "the ad comes before the click sound";
  EXPECT_LT(click, panel) << "and the click before the panel";
}

TEST_F(MenuAds, TheMainMenuStopsTheGameplayMusicAndPlaysItsOwn) {
  ASSERT_EQ(Run({{{"frames", 3}}, {{"quit", true}}}), 0) << Err();
  const long stop = First([](const json& e) {
    return e["ev"] == "sound" && e["op"] == "stop" && e["clip"] == "GamePlayClip";
  });
  const long play = First([](const json& e) {
    return e["ev"] == "sound" && e["op"] == "play" && e["clip"] == "MainMenuClip";
  });
  ASSERT_GE(stop, 0) << "the gameplay music is stopped at start";
  ASSERT_GE(play, 0);
  EXPECT_LT(stop, play);
}

TEST_F(MenuAds, LoadLevelByNumberAsksForAnAdAndLoadsOneSecondLater) {
  ASSERT_EQ(
      Run({{{"wait", 2.0}},
           {{"call", {{"path", "MainMenu/LoadingPanel"}, {"op", "LoadLevel"}, {"args", {2}}}}},
           // The interstitial holds the game's clock for its 5 s; the 1 s is game time.
           {{"wait", 6.5}},
           {{"quit", true}}}),
      0)
      << Err();
  const long show = First(InterstitialShow);
  ASSERT_GE(show, 0) << "LoadLevel(int) asks for an interstitial";
  const double asked = trace_[static_cast<size_t>(show)]["t"];
  const long scene =
      First([](const json& e) { return e["ev"] == "scene" && e["name"] == "GamePlay"; });
  ASSERT_GE(scene, 0) << Err();
  const double loaded = trace_[static_cast<size_t>(scene)]["t"];
  EXPECT_GE(loaded - asked, 1.0 - 1e-6);
  // The wait, then one frame per part of the level: well under a further half second.
  EXPECT_LT(loaded - asked, 1.2) << "LoadLevel(int) waits 1 s, not more";
}

TEST_F(MenuAds, OverloadsAndThePlayEffectTableAnswerToTheirOwnNames) {
  ASSERT_EQ(Run({{{"wait", 0.5}},
                 {{"call",
                   {{"path", "DontDestroyOnLoad/SoundManager"},
                    {"op", "PlayEffect"},
                    {"args", {"ButtonClick", true}}}}},
                 {{"call",
                   {{"path", "MainMenu/LoadingPanel"},
                    {"op", "LoadLevel"},
                    {"args", {"GamePlay", 0.25}}}}},
                 {{"wait", 0.6}},
                 {{"quit", true}}}),
            0)
      << Err();
  EXPECT_GE(First([](const json& e) {
              return e["ev"] == "sound" && e["clip"] == "ButtonClick" && e["loop"] == true;
            }),
            0)
      << "PlayEffect(clip, status) plays the clip looping on the foreground source";
  EXPECT_GE(First([](const json& e) { return e["ev"] == "scene" && e["name"] == "GamePlay"; }), 0)
      << "LoadLevel(string, float)";
  EXPECT_LT(First(InterstitialShow), 0) << "the float forms show no ad";
  EXPECT_LT(First([](const json& e) { return e["ev"] == "step_failed"; }), 0);
}

}  // namespace
