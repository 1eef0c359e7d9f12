// The first start of the real game binary, headless, from the consent popup to the main menu,
// read back from the trace; then a second start on the same data folder, which skips the popup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameRun.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class ConsentRun : public ::testing::Test {
 protected:
  // Runs the game on the test's data folder with this scenario; returns the exit status.
  int Run(const json& scenario, const std::string& name) {
    trace_ = run_ / (name + ".jsonl");
    return run_.Run({"--scenario", run_.WriteScenario(scenario, name + ".json").string(), "--trace",
                     trace_.string()});
  }
  std::vector<json> Trace() const { return test_support::GameRun::Trace(trace_); }
  static const json* First(const std::vector<json>& trace, const json& match) {
    for (const json& line : trace) {
      bool all = true;
      for (const auto& [k, v] : match.items()) all = all && line.contains(k) && line[k] == v;
      if (all) return &line;
    }
    return nullptr;
  }

  test_support::GameRun run_{"consent"};
  fs::path trace_;
};

TEST_F(ConsentRun, TheFirstStartWaitsForConsentThenOpensTheMainMenuAndTheNextStartDoesNot) {
  const std::string popup = "Splash/Canvas/ConsentPopup";
  const json first = {{"steps",
                       {{{"ads", {{"mobile", {{"fill", false}}}, {"video", {{"ready", false}}}}}},
                        {{"wait", 3}},
                        {{"click", popup + "/Panel/AcceptButton"}},
                        {{"wait", 0.9}},
                        {{"dump", "before"}},
                        {{"wait", 0.2}},
                        {{"call",
                          {{"path", "DontDestroyOnLoad/AdsManager"},
                           {"op", "ShowRewardedAd"},
                           {"args", {"Revive", 0}}}}},
                        {{"dump", "menu"}}}}};
  ASSERT_EQ(Run(first, "first"), 0);
  auto trace = Trace();

  // The popup shows; nothing moves on for the 3 s without an answer.
  const json* shown = First(trace, {{"ev", "active"}, {"path", popup}, {"value", true}});
  ASSERT_NE(shown, nullptr);
  const json* click = First(trace, {{"ev", "step"}, {"kind", "click"}});
  ASSERT_NE(click, nullptr);
  EXPECT_GE(click->at("t").get<double>(), 3.0 - 1e-6);
  const json* menu = First(trace, {{"ev", "scene"}, {"name", "MainMenu"}});
  ASSERT_NE(menu, nullptr);
  EXPECT_GT(menu->at("f").get<int>(), click->at("f").get<int>());

  // The answer is stored, then sent to the two networks that take consent.
  const json* pref = First(trace, {{"ev", "pref"}, {"key", "isConsentYes"}});
  ASSERT_NE(pref, nullptr);
  EXPECT_EQ(pref->at("value"), 1);
  const double answered = pref->at("t").get<double>();
  EXPECT_NE(First(trace, {{"ev", "ad"},
                          {"network", "video"},
                          {"op", "consent"},
                          {"detail", "gdpr.consent=true"},
                          {"t", answered}}),
            nullptr);
  EXPECT_NE(First(trace, {{"ev", "ad"},
                          {"network", "cache"},
                          {"op", "consent"},
                          {"detail", "true"},
                          {"t", answered}}),
            nullptr);
  EXPECT_NEAR(menu->at("t").get<double>() - answered, 1.0, 1.5 / 60);
  const json* before = First(trace, {{"ev", "state"}, {"label", "before"}});
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->at("state").at("scene").at("name"), "Splash");

  // The networks were set up while the popup waited, and the "ads" step took effect.
  EXPECT_NE(First(trace, {{"ev", "ad"}, {"network", "mobile"}, {"op", "init_done"}}), nullptr);
  EXPECT_NE(First(trace, {{"ev", "ad"}, {"network", "mobile"}, {"op", "load_failed"}}), nullptr);
  EXPECT_EQ(First(trace, {{"ev", "ad"}, {"network", "mobile"}, {"op", "loaded"}}), nullptr);
  // No ad path line carries the test device id.
  for (const json& line : trace)
    EXPECT_EQ(line.dump().find("33BE2250B43518CCDA7DE426D04EE231"), std::string::npos);

  // Nothing ready: the revive video is refused, the "Fail" popup shows, the reward is kept.
  const json* result = First(trace, {{"ev", "result"}});
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->at("value"), false);
  const json* state = First(trace, {{"ev", "state"}, {"label", "menu"}});
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->at("state").at("statics").at("AdsManager.rewardType"), "Revive");
  EXPECT_EQ(state->at("state").at("statics").at("AdsManager.reward"), 0);
  EXPECT_NE(First(trace, {{"ev", "log"}, {"text", "rewarded Ad not available"}}), nullptr);

  // Second start on the same data folder: straight to the main menu, no popup.
  const json second = {{"steps", {{{"frames", 3}}}}};
  // The manager queues the main menu from its Awake while the first scene is being built.
  ASSERT_EQ(Run(second, "second"), 0) << "a start with a stored answer must open the main menu";
  trace = Trace();
  EXPECT_EQ(First(trace, {{"ev", "active"}, {"path", popup}, {"value", true}}), nullptr);
  const json* menuAgain = First(trace, {{"ev", "scene"}, {"name", "MainMenu"}});
  ASSERT_NE(menuAgain, nullptr);
  EXPECT_LE(menuAgain->at("f").get<int>(), 1);
  EXPECT_EQ(First(trace, {{"ev", "pref"}, {"key", "isConsentYes"}}), nullptr);
}

}  // namespace
