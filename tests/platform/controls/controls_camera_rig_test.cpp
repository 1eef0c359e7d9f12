// The third-person rig: where it sits behind its target, that scenery between them pulls it in
// at once and that it eases back out, and that colliders off its layers never move it.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/controls/CameraRig.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kScenery = 10;
constexpr int kPlayer = 8;

class CameraRigTest : public ::testing::Test {
 protected:
  CameraRigTest() {
    auto& t = eng::GameObject::Create("CameraTarget");
    t.transform().SetPosition(glm::vec3(0, 2, 0));
    target = &t;
    auto& camera = eng::GameObject::Create("Main Camera");
    rig = &camera.AddComponent<eng::CameraRig>();
    rig->target = target;
    rig->distance = 5;
    rig->height = 0;
    rig->collisionRadius = 0.2f;
    rig->followSmoothTime = 0;
    rig->obstacleLayers = eng::LayerMask::Of({kScenery});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  eng::GameObject& Wall(int layer) {
    auto& wall = eng::GameObject::Create("Wall");
    wall.SetLayer(layer);
    wall.transform().SetPosition(glm::vec3(0, 2, -2.5f));
    wall.AddComponent<eng::BoxCollider>().size = glm::vec3(4, 4, 0.5f);
    return wall;
  }
  glm::vec3 Camera() const { return rig->transform().position(); }

  eng::Engine engine;
  eng::GameObject* target = nullptr;
  eng::CameraRig* rig = nullptr;
};

TEST_F(CameraRigTest, SitsBehindTheTargetAndTurnsWithIt) {
  Frames(1);
  EXPECT_NEAR(Camera().z, -5.0f, 1e-4f);
  EXPECT_NEAR(Camera().y, 2.0f, 1e-4f);
  target->transform().SetEulerAngles(glm::vec3(0, 90, 0));
  Frames(1);
  EXPECT_NEAR(Camera().x, -5.0f, 1e-3f) << "behind a target that faces +X";
  EXPECT_NEAR(rig->transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(CameraRigTest, SceneryBetweenPullsItInAndItEasesBackOut) {
  Frames(1);
  eng::GameObject& wall = Wall(kScenery);
  Frames(1);
  EXPECT_LT(rig->currentDistance(), 2.5f) << "in front of the wall at once";
  EXPECT_GT(Camera().z, -2.5f);

  eng::Destroy(wall);
  Frames(2);
  EXPECT_LT(rig->currentDistance(), 4.0f) << "out gently, not in one jump";
  Frames(120);
  EXPECT_NEAR(rig->currentDistance(), 5.0f, 0.01f);
}

TEST_F(CameraRigTest, CollidersOffItsLayersDoNotMoveIt) {
  Wall(kPlayer);
  Frames(2);
  EXPECT_NEAR(rig->currentDistance(), 5.0f, 1e-4f);
}

}  // namespace
