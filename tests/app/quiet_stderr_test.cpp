// What a player running the game from a terminal sees: at the default log level stderr carries
// warnings and errors only, while the game's diagnostic lines keep their exact text in the
// trace and on stderr at --log-level debug.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameRun.h"

using nlohmann::json;
using test_support::GameRun;

namespace {

TEST(QuietStderr, TheGamesChatterStaysInTheTraceUnlessDebugIsAskedFor) {
  const json scenario = {{"prefs", {{"isConsentYes", {{"int", 1}}}, {"PlayerXp", {{"float", 30}}}}},
                         {"steps",
                          {{{"frames", 3}},
                           {{"hit", {{"path", "GamePlay/Enemies/Hydra1"}, {"amount", 150}}}},
                           {{"hit", {{"path", "GamePlay/Enemies/Hydra1"}, {"amount", 150}}}},
                           {{"wait", 8}}}}};
  const std::vector<std::string> chatter = {"levelselcted   0", "level win", "XP UPDATES",
                                            "yaha ata ha 5sec "};
  for (const char* level : {"", "debug"}) {
    SCOPED_TRACE(*level ? level : "default");
    GameRun run(*level ? "log-debug" : "log-default");
    std::vector<std::string> args = {"--scene",    "GamePlay",
                                     "--scenario", run.WriteScenario(scenario).string(),
                                     "--trace",    run.tracePath().string()};
    if (*level) args.insert(args.end(), {"--log-level", level});
    ASSERT_EQ(run.Run(args), 0) << run.err();
    const auto trace = run.Trace();
    for (const std::string& text : chatter) {
      EXPECT_NE(GameRun::First(trace, {{"ev", "log"}, {"level", "info"}, {"text", text}}), nullptr)
          << "the trace lost \"" << text << "\"";
      EXPECT_EQ(run.err().find(text) != std::string::npos, *level != 0) << text;
    }
    if (!*level) {
      for (const json& line : trace) {
        if (line["ev"] != "log" || line["level"] == "warning" || line["level"] == "error") continue;
        EXPECT_EQ(run.err().find(line["text"].get<std::string>() + "\n"), std::string::npos)
            << line["text"];
      }
    }
  }
}

}  // namespace
