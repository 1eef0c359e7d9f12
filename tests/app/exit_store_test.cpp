// The writes of a run's last moments are in the store at the next start, however the run ends:
// its scenario running out, a quit step, the frame limit or SIGTERM. The program ends without
// freeing what is left once the store is saved and closed; a write must never be left behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/GameRun.h"

namespace {

using nlohmann::json;
using test_support::GameRun;

// The player's progress and a setting, written by the run's last step before it ends.
const json kLastWrites = {{"set_pref",
                           {{"PlayerXp", {{"float", 37.5}}},
                            {"Playerlvl", {{"int", 4}}},
                            {"Language", {{"string", "de"}}}}}};

struct Ending {
  const char* name;
  std::vector<json> stepsAfter;   // after the writes
  std::vector<std::string> args;  // beside --scenario
  bool sigterm;
};

TEST(ExitStore, LastWritesAreThereAtTheNextStart) {
  const Ending endings[] = {
      {"scenario runs out", {}, {}, false},
      {"quit step", {{{"quit", true}}}, {}, false},
      {"frame limit", {{{"frames", 1000}}}, {"--frames", "5"}, false},
      {"SIGTERM", {{{"frames", 100000000}}}, {}, true},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    GameRun run(std::string("exit-store-") + std::to_string(&ending - endings));
    json steps = json::array({{{"frames", 2}}, kLastWrites});
    for (const json& s : ending.stepsAfter) steps.push_back(s);
    std::vector<std::string> args = {"--scenario", run.WriteScenario({{"steps", steps}}).string(),
                                     "--trace", run.tracePath().string()};
    args.insert(args.end(), ending.args.begin(), ending.args.end());
    if (!ending.sigterm) {
      ASSERT_EQ(run.Run(args), 0) << run.err();
    } else {
      std::vector<std::string> argv = {ARENA_GAME_BINARY, "--headless",          "--seed", "3",
                                       "--data-dir",      run.dataDir().string()};
      argv.insert(argv.end(), args.begin(), args.end());
      ASSERT_TRUE(run.Start(argv)) << run.err();
      // Signalled once the last write is in the trace, so it is the run's last.
      bool written = false;
      for (int i = 0; i < 400 && !written; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        // Read as text: the game may be halfway through writing a line.
        std::ifstream trace(run.tracePath());
        for (std::string line; !written && std::getline(trace, line);)
          written = line.find("\"pref\"") != line.npos && line.find("\"Language\"") != line.npos;
      }
      ASSERT_TRUE(written) << "the run never wrote its last keys\n" << run.err();
      ASSERT_TRUE(run.Signal(SIGTERM));
      ASSERT_EQ(run.Wait(std::chrono::seconds(10)), 0) << run.err();
    }

    const auto state = run / "state.json";
    ASSERT_EQ(run.Run({"--frames", "1", "--dump-state", state.string()}), 0) << run.err();
    const json prefs = json::parse(std::ifstream(state))["prefs"];
    EXPECT_EQ(prefs.value("PlayerXp", json()), json({{"float", 37.5}})) << prefs.dump();
    EXPECT_EQ(prefs.value("Playerlvl", json()), json({{"int", 4}})) << prefs.dump();
    EXPECT_EQ(prefs.value("Language", json()), json({{"string", "de"}})) << prefs.dump();
  }
}

}  // namespace
