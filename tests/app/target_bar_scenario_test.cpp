// The heads-up display's target bar through the real binary: the level's big monster by the
// name level selection shows, its health falling with each hit (the AI's damage notification)
// and the kills against the level's target after its death; its world-space bar gives way.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/GameRun.h"

using nlohmann::json;
using test_support::GameRun;

namespace {

TEST(TargetBarScenario, FollowsTheMonstersHealthAndTheKills) {
  GameRun run("target-bar");
  const std::string hydra = "GamePlay/Enemies/Hydra1";
  const json scenario = {{"steps",
                          {{{"frames", 3}},
                           {{"dump", "start"}},
                           {{"hit", {{"path", hydra}, {"amount", 75}}}},
                           {{"dump", "hurt"}},
                           {{"hit", {{"path", hydra}, {"amount", 500}}}},
                           {{"frames", 2}},
                           {{"dump", "killed"}}}}};
  ASSERT_EQ(run.Run({"--scene", "GamePlay", "--scenario", run.WriteScenario(scenario).string(),
                     "--trace", run.tracePath().string()}),
            0)
      << run.err();
  const auto trace = run.Trace();
  if (const json* f = GameRun::First(trace, {{"ev", "step_failed"}})) FAIL() << f->dump();
  auto bar = [&](const std::string& label) {
    const json* state = GameRun::First(trace, {{"ev", "state"}, {"label", label}});
    const json* o = state ? GameRun::ObjectIn(*state, "GamePlay/PlayCanvas/TargetBar") : nullptr;
    return o ? (*o)["target_bar"] : json();
  };
  const json start = bar("start"), hurt = bar("hurt"), killed = bar("killed");
  ASSERT_TRUE(start.is_object());
  EXPECT_EQ(start["monster"], hydra);
  EXPECT_EQ(start["name"], "hydra");  // level 1's enemy as level selection names it
  EXPECT_FLOAT_EQ(start["health"].get<float>(), 1.0f);
  EXPECT_EQ(start["kills"], "0 / 1");
  EXPECT_FLOAT_EQ(hurt["health"].get<float>(), 0.75f);  // the hydra starts with 300
  EXPECT_FLOAT_EQ(killed["health"].get<float>(), 0.0f);
  EXPECT_EQ(killed["kills"], "1 / 1");

  // The world-space bar over the hydra gives way to the HUD's.
  const json* state = GameRun::First(trace, {{"ev", "state"}, {"label", "hurt"}});
  const json* world = GameRun::ObjectIn(*state, hydra + "/HPbar");
  ASSERT_NE(world, nullptr);
  EXPECT_FLOAT_EQ((*world)["world_bar"]["alpha"].get<float>(), 0.0f);
}

}  // namespace
