// The beam's drawn ray: its base reach times the shared reach factor, cut at the first collider
// tagged "EnemyAi" and passing through anything else, with the impact at its end.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/BeamRay.h"
#include "combat/attacks.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

struct Blocker {
  const char* tag;  // "" for scenery
  float z;          // centre, metres ahead of the mouth
  bool capsule;     // a walking enemy's character capsule (radius 0.5), else a 1 m box
};

TEST(BeamRay, StopsAtTheFirstEnemyMonsterAndPassesEverythingElse) {
  const struct {
    const char* name;
    std::vector<Blocker> blockers;
    float length;
  } cases[] = {
      {"nothing ahead", {}, 18.0f},
      {"scenery and a small enemy only", {{"", 4, false}, {"SmallAI", 7, false}}, 18.0f},
      {"scenery, then two enemy monsters",
       {{"", 4, false}, {"EnemyAi", 9, false}, {"EnemyAi", 12, false}},
       8.5f},
      {"a walking enemy monster", {{"EnemyAi", 6, true}}, 5.5f},
  };
  const float factor = attacks::laserlenght;
  attacks::laserlenght = 1.5f;
  for (const auto& c : cases) {
    eng::Engine engine;
    engine.AddModule(std::make_unique<eng::PhysicsWorld>());
    auto& mouth = eng::GameObject::Create("FireBeam");
    mouth.transform().localPosition = {0, 2, 0};
    auto& beam = mouth.AddComponent<BeamRay>();
    beam.baseReach = 12.0f;
    auto& ray = eng::GameObject::Create("Ray", &mouth);
    auto& impact = eng::GameObject::Create("Impact", &mouth);
    beam.ray = &ray;
    beam.impact = &impact;
    for (const Blocker& b : c.blockers) {
      auto& o = eng::GameObject::Create("Blocker");
      if (*b.tag) o.SetTag(b.tag);
      if (b.capsule) {
        o.transform().localPosition = {0, 1, b.z};
        o.AddComponent<eng::CharacterController>().radius = 0.5f;
      } else {
        o.transform().localPosition = {0, 2, b.z};
        o.AddComponent<eng::BoxCollider>();
      }
    }
    engine.Frame(1.0f / 60);
    EXPECT_NEAR(beam.length(), c.length, 0.01f) << c.name;
    EXPECT_NEAR(ray.transform().localScale.z, c.length, 0.01f) << c.name;
    EXPECT_NEAR(impact.transform().localPosition.z, c.length, 0.01f) << c.name;
  }
  attacks::laserlenght = factor;
}

}  // namespace
