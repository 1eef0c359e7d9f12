// The small enemies: raptor-like runners on two legs. SmallRex is sleek; SpikeRex is stockier,
// with a nose horn and a row of back spikes; RagdollRex is a SmallRex body beside a ragdoll of
// loose parts that takes its place when it dies.
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/RagdollPose.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Meshes.h"
#include "scenes/templates/EnemyModels.h"
#include "scenes/templates/ModelKit.h"

namespace {

using namespace model;
using eng::Meshes;

constexpr float kRadius = 0.6f, kHeight = 1.8f;

void Head(GameObject& neck, const EnemyKind& k, bool spiky) {
  auto& head = Pivot("Head", neck, vec3(0, 0.42f, 0.35f));
  Ball("Skull", head, vec3(0.27f, 0.25f, 0.33f), k.body, vec3(0, 0.05f, 0.02f));
  Block("Snout", head, vec3(0.32f, 0.2f, 0.48f), k.body, vec3(0, 0.0f, 0.38f));
  Eyes(head, vec3(0.15f, 0.12f, 0.22f), 0.06f, k.eyes);
  for (float side : {-1.0f, 1.0f})
    Spike(side < 0 ? "ToothL" : "ToothR", head, vec3(0.12f * side, -0.09f, 0.55f),
          vec3(0.12f * side, -0.2f, 0.55f), 0.03f, vec4(0.95f, 0.93f, 0.85f, 1));
  if (spiky) {
    Spike("Horn", head, vec3(0, 0.1f, 0.45f), vec3(0, 0.42f, 0.6f), 0.08f, k.accent);
    Ball("Frill", head, vec3(0.42f, 0.3f, 0.06f), k.accent, vec3(0, 0.15f, -0.18f),
         vec3(-30, 0, 0));
  } else {
    Block("Crest", head, vec3(0.06f, 0.12f, 0.4f), k.accent, vec3(0, 0.28f, 0.05f));
  }
  auto& jaw = Pivot("Jaw", head, vec3(0, -0.11f, 0.12f));
  Block("Mandible", jaw, vec3(0.28f, 0.09f, 0.46f), k.belly, vec3(0, -0.02f, 0.27f));
}

void Leg(GameObject& m, float side, const EnemyKind& k, float bulk) {
  auto& leg = Pivot(side < 0 ? "LegL" : "LegR", m, vec3(0.3f * side * bulk, 1.05f, -0.1f));
  Ball("Thigh", leg, vec3(0.22f * bulk, 0.38f, 0.3f), k.body, vec3(0, -0.2f, 0.03f));
  auto& shin = Pivot("Shin", leg, vec3(0, -0.45f, 0.05f));
  Bone("Mesh", shin, vec3(0), vec3(0, -0.52f, -0.14f), 0.085f * bulk, k.belly);
  const vec3 foot(0, -0.56f, -0.14f);
  for (int i = -1; i <= 1; ++i)
    Spike("Toe" + std::to_string(i + 1), shin, foot, foot + vec3(0.1f * i, -0.02f, 0.3f), 0.05f,
          k.accent);
}

// The model under `parent`: its pivots are what the "Rex" clips move.
GameObject& RexModel(GameObject& parent, const EnemyKind& k, bool spiky) {
  const float bulk = spiky ? 1.2f : 1.0f;
  auto& m = Pivot("Model", parent, vec3(0));
  Ball("Body", m, vec3(0.5f * bulk, 0.52f * bulk, 0.95f), k.body, vec3(0, 1.15f, -0.1f),
       vec3(-8, 0, 0));
  Ball("Belly", m, vec3(0.42f * bulk, 0.4f * bulk, 0.75f), k.belly, vec3(0, 1.02f, 0.05f));
  if (spiky) {
    for (int i = 0; i < 5; ++i) {
      const float z = 0.55f - 0.32f * static_cast<float>(i);
      Spike("BackSpike" + std::to_string(i), m, vec3(0, 1.6f - 0.02f * i, z),
            vec3(0, 1.98f - 0.05f * i, z - 0.15f), 0.1f, k.accent);
    }
  } else {
    for (int i = 0; i < 4; ++i)
      Block("Stripe" + std::to_string(i), m, vec3(0.9f, 0.06f, 0.1f), k.accent,
            vec3(0, 1.5f, 0.3f - 0.28f * static_cast<float>(i)), vec3(0, 0, 0));
  }
  auto& neck = Pivot("Neck", m, vec3(0, 1.35f, 0.6f));
  Bone("Mesh", neck, vec3(0), vec3(0, 0.35f, 0.3f), 0.2f * bulk, k.body);
  Head(neck, k, spiky);
  auto& tail = Pivot("Tail", m, vec3(0, 1.2f, -0.95f));
  Bone("Mesh", tail, vec3(0), vec3(0, -0.1f, -0.8f), 0.24f * bulk, k.body);
  auto& tail2 = Pivot("Tail2", tail, vec3(0, -0.1f, -0.8f));
  Spike("Tip", tail2, vec3(0), vec3(0, -0.15f, -1.0f), 0.2f * bulk, k.body);
  if (spiky) Spike("Club", tail2, vec3(0, -0.1f, -0.7f), vec3(0, 0.25f, -0.9f), 0.1f, k.accent);
  Leg(m, -1.0f, k, bulk);
  Leg(m, 1.0f, k, bulk);
  for (float side : {-1.0f, 1.0f}) {
    auto& arm = Pivot(side < 0 ? "ArmL" : "ArmR", m, vec3(0.28f * side * bulk, 1.15f, 0.55f));
    Bone("Mesh", arm, vec3(0), vec3(0, -0.28f, 0.16f), 0.06f, k.body);
    Spike("Claw", arm, vec3(0, -0.28f, 0.16f), vec3(0, -0.36f, 0.32f), 0.05f, k.accent);
  }
  return m;
}

// What makes a small enemy one: the hit volumes find its tag on this object, the jump attack
// launches its body and the beam pushes it. The box is what enters the hit volumes (the capsule
// enters none, or every hit would land twice) and the shape the body flies with.
GameObject& SmallEnemy(std::string_view name, GameObject* parent, const EnemyBuild& b, bool spiky) {
  auto& root = EnemyRoot(b, name, parent, "SmallAI", kRadius, kHeight, 2.5f, 1.2f);
  root.GetComponent<eng::CharacterController>()->reportsTriggers = false;
  auto& body = root.AddComponent<eng::Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  const EnemyBody& tuning = b.kind.rigidbody;
  body.mass = tuning.mass;
  body.drag = tuning.drag;
  body.angularDrag = tuning.angularDrag;
  body.freezeRotation = tuning.freezeRotation;
  auto& box = root.AddComponent<eng::BoxCollider>();
  box.size = tuning.size;
  box.center = tuning.center;
  RexModel(root, b.kind, spiky);
  Burning(root, vec3(0, 1.1f, 0), 0.5f, b.kind.effect);
  return root;
}

struct RagdollPart {
  const char* name;
  vec3 at;  // local to the ragdoll, matching the body's rest pose
  float mass;
};
constexpr RagdollPart kRagdollParts[] = {{"Hips", {0, 1.1f, -0.1f}, 20.0f},
                                         {"Head", {0, 1.8f, 0.95f}, 4.0f},
                                         {"Tail", {0, 1.05f, -1.45f}, 5.0f},
                                         {"LegL", {-0.3f, 0.6f, -0.05f}, 4.0f},
                                         {"LegR", {0.3f, 0.6f, -0.05f}, 4.0f}};

// Where the ragdoll's parts hinge on the hips (local to the ragdoll), and how far they swing.
struct RagdollJoint {
  const char* part;
  vec3 anchor;
  vec3 axis;           // twist axis, local to the ragdoll
  float swing, twist;  // degrees
};
constexpr RagdollJoint kRagdollJoints[] = {{"Head", {0, 1.45f, 0.6f}, {0, 0, 1}, 40, 20},
                                           {"Tail", {0, 1.15f, -0.95f}, {0, 0, -1}, 35, 15},
                                           {"LegL", {-0.3f, 1.0f, -0.1f}, {0, -1, 0}, 50, 10},
                                           {"LegR", {0.3f, 1.0f, -0.1f}, {0, -1, 0}, 50, 10}};

void Join(GameObject& ragdoll) {
  auto* hips = ragdoll.FindChild("Hips")->GetComponent<eng::Rigidbody>();
  for (const RagdollJoint& j : kRagdollJoints) {
    GameObject* part = ragdoll.FindChild(j.part);
    auto& joint = part->AddComponent<eng::CharacterJoint>();
    joint.connectedBody = hips;
    // Anchor and axis in the part's own space: undo its rest offset and turn.
    const glm::quat undo = glm::inverse(part->transform().localRotation);
    joint.anchor = undo * (j.anchor - part->transform().localPosition);
    joint.axis = undo * j.axis;
    joint.swingLimit = j.swing;
    joint.twistLimit = j.twist;
  }
}

GameObject& Ragdoll(GameObject& parent, const EnemyKind& k) {
  auto& ragdoll = Pivot("Ragdoll", parent, vec3(0));
  ragdoll.SetActive(false);  // before its bodies exist, so none enters the world here
  for (const RagdollPart& p : kRagdollParts) {
    auto& part = Pivot(p.name, ragdoll, p.at);
    auto& body = part.AddComponent<eng::Rigidbody>();
    body.mass = p.mass;
    body.angularDrag = 0.5f;
    const std::string_view name = p.name;
    if (name == "Hips") {
      part.AddComponent<eng::BoxCollider>().size = vec3(0.9f, 0.9f, 1.7f);
      Ball("Body", part, vec3(0.5f, 0.52f, 0.95f), k.body, vec3(0), vec3(-8, 0, 0));
      Ball("Belly", part, vec3(0.42f, 0.4f, 0.75f), k.belly, vec3(0, -0.1f, 0.15f));
      Bone("Neck", part, vec3(0, 0.25f, 0.7f), vec3(0, 0.55f, 0.95f), 0.2f, k.body);
    } else if (name == "Head") {
      part.AddComponent<eng::SphereCollider>().radius = 0.3f;
      Ball("Skull", part, vec3(0.27f, 0.25f, 0.33f), k.body, vec3(0));
      Block("Snout", part, vec3(0.32f, 0.2f, 0.48f), k.body, vec3(0, -0.05f, 0.36f));
      Eyes(part, vec3(0.15f, 0.07f, 0.2f), 0.06f, Shade(k.eyes, 0.5f));
    } else if (name == "Tail") {
      auto& c = part.AddComponent<eng::CapsuleCollider>();
      c.radius = 0.22f;
      c.height = 1.6f;
      part.transform().SetLocalEulerAngles(vec3(90, 0, 0));
      Shape("Mesh", part, Meshes::Capsule(0.22f, 1.6f, 10), k.body, vec3(0));
    } else {
      auto& c = part.AddComponent<eng::CapsuleCollider>();
      c.radius = 0.12f;
      c.height = 0.95f;
      Ball("Thigh", part, vec3(0.22f, 0.36f, 0.28f), k.body, vec3(0, 0.2f, 0));
      Shape("Shin", part, Meshes::Capsule(0.085f, 0.6f, 8), k.belly, vec3(0, -0.25f, -0.05f));
    }
  }
  Join(ragdoll);
  // After the parts: it records their pose as built, to stand them up again at each death.
  ragdoll.AddComponent<eng::RagdollPose>();
  return ragdoll;
}

}  // namespace

GameObject& BuildSmallRex(const EnemyBuild& b) {
  auto& root = SmallEnemy(b.kind.name, nullptr, b, false);
  FinishEnemy(root, root, b);
  return root;
}

GameObject& BuildSpikeRex(const EnemyBuild& b) {
  auto& root = SmallEnemy(b.kind.name, nullptr, b, true);
  FinishEnemy(root, root, b);
  return root;
}

GameObject& BuildRagdollRex(const EnemyBuild& b) {
  // The pool's entry is the plain root; the first child is the animated body, the second the
  // ragdoll that is shown in its place at the death.
  auto& root = GameObject::Create(b.kind.name);
  auto& body = SmallEnemy("Body", &root, b, false);
  Ragdoll(root, b.kind);
  FinishEnemy(root, body, b);
  return root;
}
