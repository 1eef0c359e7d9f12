// The fight camera through the real binary: walking at the hydra, its three heads and the
// player's body stay whole on screen (the state document's "screen" entries) at both phone
// shapes, and the camera distance setting moves the camera nearer or farther.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "support/GameRun.h"

using nlohmann::json;
using test_support::GameRun;

namespace {

// The pointer leads into `state`, so that document has to outlive it. Callers test it for null
// when the path may be absent.
const json* Object(const json& state, const std::string& path) {
  return GameRun::ObjectIn(state, path);
}

// An absent object reads as the origin, so a caller who must know that the object is there checks
// `Object` itself.
glm::vec3 Position(const json& state, const std::string& path) {
  const json* o = Object(state, path);
  if (!o) return glm::vec3(0.0f);
  const json& p = (*o)["position"];
  return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

// Sets the move input once, then dumps at 1.5, 3.0 and so on up to 9.0 seconds of walking,
// labelled t0 to t5. Returns the whole trace, other events included.
std::vector<json> WalkAtTheHydra(GameRun& run, const std::string& window) {
  json steps = json::array({{{"frames", 2}}, {{"input", {{"move", {0, 1}}}}}});
  for (int i = 0; i < 6; ++i) {
    steps.push_back({{"wait", 1.5}});
    steps.push_back({{"dump", "t" + std::to_string(i)}});
  }
  const json scenario = {{"steps", steps}};
  // A fatal ASSERT returns without a value and so does not compile in a function that returns one;
  // a failed run is reported here and the caller goes on with whatever trace there is.
  EXPECT_EQ(run.Run({"--scene", "GamePlay", "--window", window, "--scenario",
                     run.WriteScenario(scenario).string(), "--trace", run.tracePath().string()}),
            0)
      << run.err();
  return run.Trace();
}

TEST(FramingScenario, HydraHeadsAndPlayerStayOnScreenAtBothShapes) {
  for (const char* window : {"1280x720", "2340x1080"}) {
    SCOPED_TRACE(window);
    GameRun run(std::string("framing-") + window);
    const auto trace = WalkAtTheHydra(run, window);
    int checked = 0;
    for (const json& line : trace) {
      if (line["ev"] != "state") continue;
      const glm::vec3 player = Position(line, "GamePlay/Player");
      const glm::vec3 hydra = Position(line, "GamePlay/Enemies/Hydra1");
      // Dumps taken more than 40 units from the hydra are passed over, since the framing is judged
      // on the approach.
      if (glm::length(player - hydra) > 40.0f) continue;
      ++checked;
      int heads = 0;
      for (const json& o : line["state"]["objects"]) {
        const std::string path = o["path"];
        // Searching backwards from position 0 makes rfind a starts-with test. With the suffix it
        // picks this hydra's skulls, whatever the neck between them is called.
        if (path.rfind("GamePlay/Enemies/Hydra1/", 0) != 0 || !path.ends_with("/Head/Skull"))
          continue;
        ++heads;
        EXPECT_TRUE(o["screen"]["on"].get<bool>()) << line["label"] << " " << path;
        // Below the heads-up display's top bar.
        EXPECT_GT(o["screen"]["y"].get<float>(), 0.1f) << line["label"] << " " << path;
      }
      // The exact count keeps the loop above from passing with nothing checked, for instance after
      // a rename in the model.
      EXPECT_EQ(heads, 3) << line["label"];
      const json* body = Object(line, "GamePlay/Player/Model/Torso");
      ASSERT_NE(body, nullptr);
      EXPECT_TRUE((*body)["screen"]["on"].get<bool>()) << line["label"];
    }
    // At least three of the six dumps must have come within range, or the test has shown too
    // little.
    EXPECT_GE(checked, 3);
  }
}

TEST(FramingScenario, TheDistanceSettingMovesTheCamera) {
  // Indexed by the setting itself: the loop visits 0 and 2, and slot 1 stays unused.
  float distance[3] = {};
  for (int setting = 0; setting < 3; setting += 2) {
    GameRun run("framing-distance-" + std::to_string(setting));
    const json scenario = {{"prefs", {{"CameraDistance", {{"int", setting}}}}},
                           {"steps", {{{"frames", 30}}, {{"dump", "d"}}}}};
    ASSERT_EQ(run.Run({"--scene", "GamePlay", "--scenario", run.WriteScenario(scenario).string(),
                       "--trace", run.tracePath().string()}),
              0)
        << run.err();
    const auto trace = run.Trace();
    const json* d = GameRun::First(trace, {{"ev", "state"}, {"label", "d"}});
    ASSERT_NE(d, nullptr);
    distance[setting] = glm::length(Position(*d, "GamePlay/Main Camera") -
                                    Position(*d, "GamePlay/Player/CameraTarget"));
  }
  // 7 m behind at normal: 5.6 near, 9.1 far, whatever the framing adds for the hydra.
  EXPECT_GT(distance[2] - distance[0], 3.0f);
}

}  // namespace
