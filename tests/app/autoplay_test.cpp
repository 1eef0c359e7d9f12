// The built-in player from a first start: it answers the consent, starts a level, wins it and
// goes on to the next, and the trace records what it did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameRun.h"

namespace {

using nlohmann::json;

TEST(Autoplay, PlaysFromTheConsentThroughAWonLevelIntoTheNext) {
  test_support::GameRun run("autoplay");
  ASSERT_EQ(run.Run({"--autoplay", "--seconds", "200", "--trace", run.tracePath().string(),
                     "--dump-state", (run / "state.json").string()}),
            0)
      << run.err();
  const std::vector<json> trace = run.Trace();
  std::vector<std::string> events;
  for (const json& e : trace)
    if (e["ev"] == "autoplay")
      events.push_back(e["what"].get<std::string>() + std::to_string(e["level"].get<int>()));
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0], "start0");
  EXPECT_EQ(events[1], "win0");
  EXPECT_EQ(events[2], "start1") << "the win panel's next level";

  EXPECT_TRUE(test_support::GameRun::First(trace, {{"ev", "pref"}, {"key", "isConsentYes"}}));
  EXPECT_TRUE(test_support::GameRun::First(trace, {{"ev", "scene"}, {"name", "GamePlay"}}));
  EXPECT_FALSE(test_support::GameRun::First(trace, {{"ev", "log"}, {"level", "error"}}));
  // It rolled out of a telegraphed blow at least once, and locked the big monster it fought.
  EXPECT_TRUE(test_support::GameRun::First(trace, {{"ev", "dodge"}, {"what", "evaded"}}));
  const json* lock = test_support::GameRun::First(trace, {{"ev", "lock"}});
  ASSERT_NE(lock, nullptr);
  EXPECT_NE((*lock)["path"].get<std::string>().find("GamePlay/Enemies/"), std::string::npos)
      << lock->dump();
  // The win paid out: experience and the first level's stars are in the store.
  const json state = json::parse(test_support::GameRun::Read(run / "state.json"));
  EXPECT_TRUE(state["prefs"].contains("star0")) << state["prefs"].dump();
}

}  // namespace
