// The lifecycle step end to end: a headless run sent to the background and back checkpoints
// the store and tells the engine each step once, and a bad value is a scenario error.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class LifecycleRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("arena-lifecycle-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  int Run(const json& steps) {
    std::ofstream(dir_ / "scenario.json") << json{{"steps", steps}}.dump();
    const std::string cmd = std::string(ARENA_GAME_EMULATOR) + " " + ARENA_GAME_BINARY +
                            " --headless --seed 3 --scene MainMenu --data-dir " +
                            (dir_ / "data").string() + " --scenario " +
                            (dir_ / "scenario.json").string() + " --trace " +
                            (dir_ / "trace.jsonl").string() + " 2>/dev/null";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::vector<json> Trace() {
    std::vector<json> lines;
    std::ifstream in(dir_ / "trace.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
  }

  fs::path dir_;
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
  for (const json& line : Trace()) {
    if (line["ev"] == "log" && line["text"].get<std::string>().starts_with("Engine: "))
      events.push_back(line["text"].get<std::string>().substr(8));
    if (line["ev"] == "pref_save" && line["f"].get<int>() < 5) ++savesBeforeQuit;
  }
  const std::vector<std::string> expected = {"will_enter_background", "did_enter_background",
                                             "will_enter_foreground", "did_enter_foreground",
                                             "low_memory"};
  EXPECT_EQ(events, expected) << "the second background is already where the app is";
  EXPECT_EQ(savesBeforeQuit, 2) << "going to the background and low memory checkpoint the store";
}

TEST_F(LifecycleRun, UnknownLifecycleValueIsAScenarioError) {
  EXPECT_EQ(Run({{{"lifecycle", "sleep"}}}), 2);
  EXPECT_EQ(Run({{{"lifecycle", 1}}}), 2);
}

}  // namespace
