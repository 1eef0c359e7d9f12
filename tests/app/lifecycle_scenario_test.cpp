// The lifecycle step end to end: a headless run sent to the background and back checkpoints
// the store and tells the engine each step once, and a bad value is a scenario error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameRun.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Writes a list of steps out as a scenario file, plays it from the MainMenu scene and returns the
// run's exit status. The trace goes to the path that the same run_ object reads back, so a test
// looks at the trace only after Run has returned.
class LifecycleRun : public ::testing::Test {
 protected:
  int Run(const json& steps) {
    const fs::path scenario = run_.WriteScenario({{"steps", steps}});
    return run_.Run({"--scene", "MainMenu", "--scenario", scenario.string(), "--trace",
                     run_.tracePath().string()});
  }

  test_support::GameRun run_{"lifecycle"};
};

TEST_F(LifecycleRun, BackgroundForegroundAndLowMemoryReachTheEngine) {
  ASSERT_EQ(Run({{{"frames", 2}},
                 {{"lifecycle", "background"}},
                 {{"frames", 2}},
                 {{"lifecycle", "background"}},
                 {{"lifecycle", "foreground"}},
                 {{"lifecycle", "low_memory"}},
                 {{"frames", 1}}}),
            0);
  std::vector<std::string> events;
  int savesBeforeQuit = 0;
  for (const json& line : run_.Trace()) {
    // The prefix is 8 characters long, so substr(8) leaves the bare name: "Engine: low_memory"
    // becomes "low_memory".
    if (line["ev"] == "log" && line["text"].get<std::string>().starts_with("Engine: "))
      events.push_back(line["text"].get<std::string>().substr(8));
    // The steps ask for 2 + 2 + 1 = 5 frames, so the limit of 5 keeps a save made on quitting out
    // of the count.
    if (line["ev"] == "pref_save" && line["f"].get<int>() < 5) ++savesBeforeQuit;
  }
  const std::vector<std::string> expected = {"will_enter_background", "did_enter_background",
                                             "will_enter_foreground", "did_enter_foreground",
                                             "low_memory"};
  EXPECT_EQ(events, expected) << "the second background is already where the app is";
  EXPECT_EQ(savesBeforeQuit, 2) << "going to the background and low memory checkpoint the store";
}

TEST_F(LifecycleRun, UnknownLifecycleValueIsAScenarioError) {
  // An unknown word and a value of the wrong type must both end the run with status 2.
  EXPECT_EQ(Run({{{"lifecycle", "sleep"}}}), 2);
  EXPECT_EQ(Run({{{"lifecycle", 1}}}), 2);
}

}  // namespace
