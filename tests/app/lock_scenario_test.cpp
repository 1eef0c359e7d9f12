// The target lock in the game: the lock button and the key take the enemy nearest the view's
// centre and let it go, each change a "lock" trace event and the player's "lock" entry; the new
// button takes layout number 9, so a layout stored before it came loads unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameRun.h"

using nlohmann::json;
using test_support::GameRun;

namespace {

const json* Object(const json& state, const std::string& path) {
  return GameRun::ObjectIn(state, path);
}

TEST(LockScenario, ButtonAndKeyLockAndReleaseAndTheStoredLayoutStands) {
  GameRun run("lock");
  const std::string controls = "GamePlay/PlayCanvas/Controls/";
  // A layout saved by a build without the lock button: the eight controls 0..7.
  json prefs = {{"IsPositionChanged", {{"int", 1}}}};
  for (int i = 0; i < 8; ++i) {
    const std::string n = std::to_string(i);
    prefs[n + "positionX"] = {{"float", -200.0 - 10 * i}};
    prefs[n + "positionY"] = {{"float", 150.0 + 20 * i}};
    for (const char* axis : {"scaleX", "scaleY", "scaleZ"}) prefs[n + axis] = {{"float", 1.25}};
    prefs[n + "Transparency"] = {{"float", 0.8}};
  }
  const json scenario = {{"prefs", prefs},
                         {"steps",
                          {{{"frames", 5}},
                           {{"dump", "start"}},
                           {{"click", controls + "LockButton"}},
                           {{"frames", 2}},
                           {{"dump", "locked"}},
                           {{"key", "Tab"}, {"down", true}},
                           {{"frames", 1}},
                           {{"key", "Tab"}, {"down", false}},
                           {{"frames", 1}},
                           {{"dump", "released"}}}}};
  ASSERT_EQ(run.Run({"--scene", "GamePlay", "--scenario", run.WriteScenario(scenario).string(),
                     "--trace", run.tracePath().string()}),
            0)
      << run.err();
  const auto trace = run.Trace();
  if (const json* f = GameRun::First(trace, {{"ev", "step_failed"}})) FAIL() << f->dump();

  const json* start = GameRun::First(trace, {{"ev", "state"}, {"label", "start"}});
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE((*Object(*start, "GamePlay/Player"))["lock"].is_null());
  // Control 2 is the jump button, as before; the lock button keeps its default place.
  const json* jump = Object(*start, controls + "JumpButton");
  ASSERT_NE(jump, nullptr);
  EXPECT_EQ((*jump)["anchored"], json::array({-220.0, 190.0}));
  EXPECT_FLOAT_EQ((*jump)["scale"][0].get<float>(), 1.25f);
  const json* button = Object(*start, controls + "LockButton");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ((*button)["anchored"], json::array({-190.0, 570.0}));
  EXPECT_FLOAT_EQ((*button)["scale"][0].get<float>(), 1.0f);
  EXPECT_NE(Object(*start, "GamePlay/CustomizeCanvas/Replicas/LockButton"), nullptr);

  std::vector<json> locks;
  for (const json& line : trace)
    if (line["ev"] == "lock") locks.push_back(line);
  ASSERT_EQ(locks.size(), 2u);
  ASSERT_TRUE(locks[0]["path"].is_string());
  const std::string target = locks[0]["path"];
  EXPECT_EQ(target.rfind("GamePlay/", 0), 0u) << target;
  EXPECT_TRUE(locks[1]["path"].is_null());
  const json* locked = GameRun::First(trace, {{"ev", "state"}, {"label", "locked"}});
  EXPECT_EQ((*Object(*locked, "GamePlay/Player"))["lock"], target);
  EXPECT_TRUE((*Object(*locked, "GamePlay/LockMarker"))["active"].get<bool>());
  const json* released = GameRun::First(trace, {{"ev", "state"}, {"label", "released"}});
  EXPECT_TRUE((*Object(*released, "GamePlay/Player"))["lock"].is_null());
}

}  // namespace
