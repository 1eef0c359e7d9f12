// The third-person rig: where it sits behind its target, that scenery between them pulls it in
// at once and that it eases back out, and that colliders off its layers never move it.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/controls/CameraRig.h"
#include "platform/input/Screen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"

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

// A head 9 m up, 6 m in front of the target: the rig pulls back and up and tilts until the head
// and the target's feet are both inside the view, without a jump on any frame, and eases back
// once the framing ends.
TEST_F(CameraRigTest, FramesAHighHeadWithTheTargetAndEasesInAndOut) {
  eng::Screen::SetSize(1280, 720);
  auto& lens = rig->gameObject().AddComponent<eng::Camera>();
  lens.fieldOfView = rig->fieldOfView;
  rig->targetBelow = 2.0f;
  const glm::vec3 head(0, 9, 6);
  Frames(1);
  EXPECT_FALSE(lens.SphereInView(head, 1.0f)) << "too high for the plain follow camera";
  glm::vec3 last = Camera();
  for (int i = 0; i < 120; ++i) {
    rig->Frame(head, 1.0f, 8.0f);
    Frames(1);
    EXPECT_LT(glm::length(Camera() - last), 0.5f) << "frame " << i;
    last = Camera();
  }
  EXPECT_TRUE(lens.SphereInView(head, 1.0f));
  EXPECT_TRUE(lens.SphereInView(glm::vec3(0, 0, 0), 0.3f)) << "the target's feet";
  EXPECT_GT(rig->currentDistance(), 5.5f);
  rig->ClearFrame();
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    EXPECT_LT(glm::length(Camera() - last), 0.5f) << "frame " << i;
    last = Camera();
  }
  EXPECT_NEAR(rig->currentDistance(), 5.0f, 0.05f);
}

// A monster standing behind the target: the camera stops in front of its body, not inside.
TEST_F(CameraRigTest, StaysOutOfAKeepOutBody) {
  rig->keepOuts.push_back({glm::vec3(0, 0, -4), 1.5f, 6.0f});
  Frames(2);
  EXPECT_GT(Camera().z, -4.0f + 1.5f);
  EXPECT_GE(rig->currentDistance(), rig->minDistance);
  rig->keepOuts.clear();
  Frames(120);
  EXPECT_NEAR(rig->currentDistance(), 5.0f, 0.01f);
}

}  // namespace
