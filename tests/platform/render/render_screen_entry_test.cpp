// The state document's "screen" entry of a mesh renderer: where the main camera draws the centre
// of its bounds and whether the whole bounds lie inside the view, at both phone shapes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"

namespace {

struct ScreenCase {
  const char* name;
  glm::vec3 at;
  float radius;
  int width, height;
  bool on;
  float x, y;  // expected centre; negative: not checked
};

TEST(ScreenEntry, CentreAndWholeBoundsInViewAtEachShape) {
  const ScreenCase cases[] = {
      {"ahead", {0, 0, 10}, 1, 1280, 720, true, 0.5f, 0.5f},
      {"upper right", {4, 2, 10}, 0.5f, 1280, 720, true, -1, -1},
      {"across the top edge", {0, 5.5f, 10}, 1, 1280, 720, false, -1, -1},
      {"behind", {0, 0, -10}, 1, 1280, 720, false, -1, -1},
      {"beyond the side of 16:9", {11.5f, 0, 10}, 0.5f, 1280, 720, false, -1, -1},
      {"inside the side of a wide phone", {11.5f, 0, 10}, 0.5f, 2340, 1080, true, -1, -1},
      {"straddling the near plane", {0, 0, 0.5f}, 1, 1280, 720, false, -1, -1},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Screen::SetSize(c.width, c.height);
    eng::Engine engine;
    auto& camera = eng::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<eng::Camera>().fieldOfView = 60;
    auto& ball = eng::GameObject::Create("Ball");
    ball.transform().SetPosition(c.at);
    auto& r = ball.AddComponent<eng::MeshRenderer>();
    r.mesh = eng::Meshes::Sphere(c.radius);
    engine.Frame(1.0f / 60);
    nlohmann::json entry;
    r.Describe(entry);
    ASSERT_TRUE(entry.contains("screen"));
    EXPECT_EQ(entry["screen"]["on"], c.on);
    if (c.x >= 0) {
      EXPECT_NEAR(entry["screen"]["x"].get<float>(), c.x, 1e-3f);
      EXPECT_NEAR(entry["screen"]["y"].get<float>(), c.y, 1e-3f);
    }
    if (c.at.y > 0 && c.at.z > 0) {
      EXPECT_LT(entry["screen"]["y"].get<float>(), 0.5f);  // y runs down the screen
    }
  }
  eng::Screen::SetSize(1280, 720);
}

}  // namespace
