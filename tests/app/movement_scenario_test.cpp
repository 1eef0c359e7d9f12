// The real game binary, headless in the gameplay scene: an input step holds the stick forward
// for two seconds and the state document shows the monster walked MoveSpeed x 2 metres along
// the camera's forward direction. Also the input step's checks of malformed values.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameRun.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class MovementScenario : public ::testing::Test {
 protected:
  int Run(const json& scenario) {
    const int status =
        run_.Run({"--scene", "GamePlay", "--scenario", run_.WriteScenario(scenario).string(),
                  "--trace", run_.tracePath().string()});
    err_ = run_.err();
    return status;
  }
  // The player's entry of the state event with this label.
  json Player(const std::string& label) {
    std::ifstream in(run_.tracePath());
    for (std::string line; std::getline(in, line);) {
      json ev = json::parse(line);
      if (ev["ev"] != "state" || ev["label"] != label) continue;
      for (const json& o : ev["state"]["objects"]) {
        if (!o.contains("player")) continue;
        json player = o["player"];
        // The monster's animator sits on its object or on its model below it.
        for (const json& part : ev["state"]["objects"])
          if (part.contains("animator") &&
              part["path"].get<std::string>().starts_with(o["path"].get<std::string>()))
            player["animator"] = part["animator"];
        return player;
      }
    }
    return json();
  }

  test_support::GameRun run_{"move"};
  std::string err_;
};

TEST_F(MovementScenario, StickForwardForTwoSecondsWalksAlongTheCamerasForward) {
  const json scenario = {{"steps",
                          {// A player looking about from the start (a slow turn that moves the
                           // view a tenth of a degree) keeps the view: the fight camera does not
                           // turn it towards the level's monster.
                           {{"input", {{"look", {0.2, 0}}}}},
                           {{"frames", 30}},  // settle on the ground
                                              // Turn the camera first: forward is then not where
                                              // the monster started facing.
                           {{"dump", "settled"}},
                           {{"input", {{"look", {-45, 0}}}}},
                           {{"wait", 1.0}},
                           {{"input", {{"look", {0, 0}}}}},
                           {{"frames", 5}},
                           {{"dump", "before"}},
                           {{"input", {{"move", {0, 1}}}}},
                           {{"wait", 2.0}},
                           {{"dump", "after"}},
                           {{"input", {{"move", {0, 0}}}}},
                           {{"frames", 1}}}}};
  ASSERT_EQ(Run(scenario), 0) << err_;
  const json before = Player("before"), after = Player("after");
  ASSERT_TRUE(before.is_object()) << "no player entry in the state document";
  ASSERT_TRUE(after.is_object());
  EXPECT_TRUE(before["Grounded"].get<bool>());
  EXPECT_TRUE(after["Grounded"].get<bool>());

  const float moveSpeed = after["MoveSpeed"].get<float>();
  EXPECT_GT(moveSpeed, 0.0f);
  EXPECT_FLOAT_EQ(after["speed"].get<float>(), moveSpeed) << "at full walking speed";
  ASSERT_TRUE(after.contains("animator")) << "the state document shows animator parameters";
  EXPECT_FLOAT_EQ(after["animator"]["Speed"].get<float>(), moveSpeed);
  EXPECT_EQ(after["animator"]["Grounded"], true);
  const float dx = after["position"][0].get<float>() - before["position"][0].get<float>();
  const float dz = after["position"][2].get<float>() - before["position"][2].get<float>();
  const float distance = std::hypot(dx, dz);
  // Easing up to speed at rate 10 costs about a tenth of a second's worth of distance.
  EXPECT_GT(distance, moveSpeed * 2.0f * 0.85f);
  EXPECT_LT(distance, moveSpeed * 2.0f * 1.02f);

  // The fight camera may have turned towards the level's monster while the player settled;
  // the look input turned it 45 degrees on from there.
  const json settled = Player("settled");
  ASSERT_TRUE(settled.is_object());
  EXPECT_NEAR(before["cameraYaw"].get<float>() - settled["cameraYaw"].get<float>(), -45.0f, 1.0f);
  const float yaw = before["cameraYaw"].get<float>() * 3.14159265f / 180.0f;
  const float along = (dx * std::sin(yaw) + dz * std::cos(yaw)) / distance;
  EXPECT_GT(along, 0.99f) << "moved along the camera's forward";
}

TEST_F(MovementScenario, MalformedInputStepsAreScenarioErrors) {
  const json bad[] = {
      {{"input", {{"move", {0, 2}}}}}, {{"input", {{"look", "left"}}}}, {{"input", {{"jump", 1}}}},
      {{"input", {{"fly", true}}}},    {{"input", json::object()}},
  };
  for (const json& step : bad) {
    EXPECT_EQ(Run({{"steps", {step}}}), 2) << step.dump();
    EXPECT_NE(err_.find("/steps/0"), std::string::npos) << err_;
  }
}

}  // namespace
