// Joints: a ragdoll of jointed bodies falls as one and stays joined; joints follow their
// bodies' life in the world.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/counting_allocator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/RagdollPose.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr float kDt = 1.0f / 60;

class JointTest : public ::testing::Test {
 protected:
  JointTest() : world(engine.AddModule(std::make_unique<eng::PhysicsWorld>())) {
    eng::GameObject::Create("Ground").AddComponent<eng::PlaneCollider>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  // A chain of boxes 0.6 m apart along x at height y, each joined to the one before at the
  // point half way between them.
  std::vector<eng::GameObject*> Chain(int count, float y, bool kinematic) {
    std::vector<eng::GameObject*> parts;
    for (int i = 0; i < count; ++i) {
      auto& o = eng::GameObject::Create("Part");
      o.transform().localPosition = {0.6f * static_cast<float>(i), y, 0};
      o.AddComponent<eng::BoxCollider>().size = {0.5f, 0.3f, 0.3f};
      o.AddComponent<eng::Rigidbody>().isKinematic = kinematic;
      if (i > 0) {
        auto& j = o.AddComponent<eng::CharacterJoint>();
        j.connectedBody = parts.back()->GetComponent<eng::Rigidbody>();
        j.anchor = {-0.3f, 0, 0};
      }
      parts.push_back(&o);
    }
    return parts;
  }
  // Distance between each joint's anchor on its own body and the same point on the other.
  static float WorstGap(const std::vector<eng::GameObject*>& parts) {
    float worst = 0.0f;
    for (size_t i = 1; i < parts.size(); ++i) {
      const eng::Transform& a = parts[i]->transform();
      const eng::Transform& b = parts[i - 1]->transform();
      const glm::vec3 onA = a.position() + a.rotation() * glm::vec3(-0.3f, 0, 0);
      const glm::vec3 onB = b.position() + b.rotation() * glm::vec3(0.3f, 0, 0);
      worst = std::max(worst, glm::length(onA - onB));
    }
    return worst;
  }
  eng::Engine engine;
  eng::PhysicsWorld& world;
};

TEST_F(JointTest, ARagdollFallsAndStaysJoined) {
  auto parts = Chain(4, 4.0f, false);
  Frames(1);
  for (size_t i = 1; i < parts.size(); ++i)
    EXPECT_TRUE(parts[i]->GetComponent<eng::CharacterJoint>()->isJoined());
  // One end gets a shove, as a death push would: the others must be dragged along.
  parts[0]->GetComponent<eng::Rigidbody>()->AddForce({0, 4, 3}, eng::ForceMode::VelocityChange);
  for (int i = 0; i < 240; ++i) {
    Frames(1);
    ASSERT_LT(WorstGap(parts), 0.1f) << "frame " << i;
  }
  for (auto* p : parts) EXPECT_LT(p->transform().position().y, 1.0f);
}

TEST_F(JointTest, AJointFollowsItsBodiesIntoAndOutOfTheWorld) {
  auto parts = Chain(2, 0.5f, true);
  auto& joint = *parts[1]->GetComponent<eng::CharacterJoint>();
  Frames(1);
  EXPECT_TRUE(joint.isJoined());
  // A body rebuilt (kinematic let go) gets the joint remade; a hidden body breaks it.
  for (auto* p : parts) p->GetComponent<eng::Rigidbody>()->isKinematic = false;
  Frames(1);
  EXPECT_TRUE(joint.isJoined());
  parts[0]->SetActive(false);
  EXPECT_FALSE(joint.isJoined());
  Frames(1);
  EXPECT_FALSE(joint.isJoined());
  parts[0]->SetActive(true);
  Frames(1);
  EXPECT_TRUE(joint.isJoined());
  eng::Destroy(*parts[0]);
  Frames(2);
  // Absent now: the joint holds its body to the world where the anchor is.
  EXPECT_TRUE(joint.isJoined());
  eng::Destroy(*parts[1]);
  Frames(1);  // the joint leaves with its object, before its body does
}

}  // namespace

namespace {

TEST_F(JointTest, AShownRagdollStandsInItsBuiltPoseAgain) {
  auto& root = eng::GameObject::Create("Ragdoll");
  root.SetActive(false);
  std::vector<eng::GameObject*> parts = Chain(3, 2.0f, false);
  for (eng::GameObject* p : parts) p->transform().SetParent(&root.transform());
  root.AddComponent<eng::RagdollPose>();
  root.SetActive(true);
  Frames(120);  // falls into a heap on the ground
  ASSERT_LT(parts[0]->transform().position().y, 1.0f);
  root.SetActive(false);
  root.transform().SetPosition({5, 0, 0});  // shown again where the next enemy died
  root.SetActive(true);
  for (size_t i = 0; i < parts.size(); ++i) {
    EXPECT_NEAR(parts[i]->transform().localPosition.x, 0.6f * static_cast<float>(i), 1e-4f);
    EXPECT_NEAR(parts[i]->transform().localPosition.y, 2.0f, 1e-4f);
    EXPECT_NEAR(glm::length(parts[i]->GetComponent<eng::Rigidbody>()->velocity()), 0.0f, 1e-4f);
  }
  Frames(1);
  EXPECT_GT(parts[0]->transform().position().y, 1.8f) << "falls from standing, not from the heap";
  EXPECT_NEAR(parts[0]->transform().position().x, 5.0f, 0.05f);
}

}  // namespace

namespace {

// A ragdoll is built hidden with its enemy and first shown at a death in the middle of a fight:
// its colliders, bodies and joints find their records made at the build. (Bullet's own objects
// come from its allocator, not from operator new, and are not counted here.)
TEST_F(JointTest, ARagdollBuiltHiddenEntersAndLeavesTheWorldWithoutAllocating) {
  auto& root = eng::GameObject::Create("Ragdoll");
  root.SetActive(false);
  std::vector<eng::GameObject*> parts;
  for (int i = 0; i < 4; ++i) {
    auto& o = eng::GameObject::Create("Part", &root);
    o.transform().localPosition = {0.6f * static_cast<float>(i), 2.0f, 0};
    o.AddComponent<eng::BoxCollider>().size = {0.5f, 0.3f, 0.3f};
    o.AddComponent<eng::Rigidbody>();
    if (i > 0) {
      auto& j = o.AddComponent<eng::CharacterJoint>();
      j.connectedBody = parts.back()->GetComponent<eng::Rigidbody>();
      j.anchor = {-0.3f, 0, 0};
    }
    parts.push_back(&o);
  }
  Frames(1);
  counting_allocator::Start();
  root.SetActive(true);
  Frames(30);
  const bool joined = parts[3]->GetComponent<eng::CharacterJoint>()->isJoined();
  root.SetActive(false);
  Frames(1);
  root.SetActive(true);
  Frames(1);
  EXPECT_EQ(counting_allocator::Stop(), 0);
  EXPECT_TRUE(joined);
  EXPECT_LT(parts[0]->transform().position().y, 2.0f) << "the shown ragdoll fell";
}

}  // namespace
