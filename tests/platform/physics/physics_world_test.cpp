// Trigger entry rules, rigid bodies (gravity, forces, explosions, sleep), queries with masks
// and triggers, the layer matrix and the fixed-step clock of the physics world.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

namespace {

constexpr float kDt = 1.0f / 60;

// Records every trigger entry its object receives, by the other object's name.
class EntryLog final : public eng::Behaviour {
  ENG_COMPONENT(EntryLog)
 public:
  void OnTriggerEnter(eng::Collider& other) override {
    entries.push_back(other.gameObject().name());
    if (destroySelf) eng::Destroy(gameObject());
  }
  std::vector<std::string> entries;
  bool destroySelf = false;
};
const eng::OpTable& EntryLog::Ops() const {
  static const eng::OpTable table;
  return table;
}

class PhysicsWorldTest : public ::testing::Test {
 protected:
  PhysicsWorldTest() : world(engine.AddModule(std::make_unique<eng::PhysicsWorld>())) {}
  ~PhysicsWorldTest() override { eng::Time::SetTimeScale(1); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  eng::GameObject& Trigger(const glm::vec3& pos, float radius) {
    auto& o = eng::GameObject::Create("Zone");
    o.transform().localPosition = pos;
    auto& s = o.AddComponent<eng::SphereCollider>();
    s.radius = radius;
    s.isTrigger = true;
    return o;
  }
  eng::GameObject& Walker(const glm::vec3& pos) {
    auto& o = eng::GameObject::Create("Walker");
    o.transform().localPosition = pos;
    o.AddComponent<eng::CharacterController>();
    return o;
  }
  eng::Engine engine;
  eng::PhysicsWorld& world;
};

TEST_F(PhysicsWorldTest, FixedStepsFollowGameTime) {
  Frames(60);
  EXPECT_EQ(world.stepCount(), 60u);
  eng::Time::SetTimeScale(0);
  Frames(10);
  EXPECT_EQ(world.stepCount(), 60u);
  eng::Time::SetTimeScale(1);
  engine.Frame(0.5f);  // a long frame is capped, and the rest is dropped
  EXPECT_EQ(world.stepCount(), 65u);
  engine.Frame(kDt);
  EXPECT_EQ(world.stepCount(), 66u);
}

TEST_F(PhysicsWorldTest, TriggerEntersOnceWhileInsideAndAgainAfterLeaving) {
  auto& zone = Trigger({0, 1, 0}, 1.0f);
  auto& log = zone.AddComponent<EntryLog>();
  auto& walker = Walker({5, 0, 0});
  auto& walkerLog = walker.AddComponent<EntryLog>();
  Frames(3);
  EXPECT_TRUE(log.entries.empty());
  walker.transform().localPosition = {0.5f, 0, 0};
  Frames(30);
  EXPECT_EQ(log.entries, std::vector<std::string>{"Walker"});
  EXPECT_EQ(walkerLog.entries, std::vector<std::string>{"Zone"});  // both sides hear it
  walker.transform().localPosition = {5, 0, 0};
  Frames(3);
  walker.transform().localPosition = {0.5f, 0, 0};
  Frames(3);
  EXPECT_EQ(log.entries.size(), 2u);
}

// A packed crowd, each member a controller carrying a sphere trigger, as the fight's enemies:
// every member hears exactly the entries the shapes' distances call for, found by the crowd's
// own grid (spheres and capsules) or by Bullet's test (a box), whichever side of a cell border
// the members stand. One member's trigger is a box; one controller enters no trigger.
TEST_F(PhysicsWorldTest, APackedCrowdHearsEveryEntryItsShapesCallFor) {
  constexpr int kSide = 9;
  constexpr float kReach = 2.0f;  // trigger radius 1.5 and capsule radius 0.5, side by side
  std::vector<glm::vec3> at;
  std::vector<EntryLog*> logs;
  uint32_t seed = 3;
  for (int i = 0; i < kSide * kSide; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const float jitter = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) - 0.5f;
    at.emplace_back(1.3f * static_cast<float>(i % kSide) + 0.4f * jitter, 0.0f,
                    1.3f * static_cast<float>(i / kSide) - 0.3f * jitter);
    auto& o = Walker(at.back());
    o.SetName("Member" + std::to_string(i));
    if (i == 40) {
      auto& box = o.AddComponent<eng::BoxCollider>();
      box.size = {2, 2, 2};
      box.center = {0, 1, 0};
      box.isTrigger = true;
    } else {
      auto& s = o.AddComponent<eng::SphereCollider>();
      s.radius = 1.5f;
      s.center = {0, 1, 0};
      s.isTrigger = true;
    }
    if (i == 31) {  // the flag is read as the controller enters the world
      auto* c = o.GetComponent<eng::CharacterController>();
      c->SetEnabled(false);
      c->reportsTriggers = false;
      c->SetEnabled(true);
    }
    logs.push_back(&o.AddComponent<EntryLog>());
  }
  Frames(2);
  auto flat = [&](size_t a, size_t b) {
    return glm::length(glm::vec2(at[a].x - at[b].x, at[a].z - at[b].z));
  };
  // The box's trigger: a 2 m cube against an upright capsule, by the capsule's axis.
  auto inBox = [&](size_t box, size_t c) {
    const float dx = std::max(std::fabs(at[box].x - at[c].x) - 1.0f, 0.0f);
    const float dz = std::max(std::fabs(at[box].z - at[c].z) - 1.0f, 0.0f);
    return dx * dx + dz * dz < 0.25f;
  };
  size_t total = 0;
  for (size_t i = 0; i < at.size(); ++i) {
    size_t expected = 0;
    for (size_t j = 0; j < at.size(); ++j) {
      if (i == j) continue;
      ASSERT_GT(std::fabs(flat(i, j) - kReach), 0.002f) << "no pair on the edge of touching";
      // i's trigger round j's capsule, and j's trigger round i's capsule: each heard by both.
      const bool mine = j != 31 && (i == 40 ? inBox(i, j) : flat(i, j) < kReach);
      const bool theirs = i != 31 && (j == 40 ? inBox(j, i) : flat(i, j) < kReach);
      expected += (mine ? 1 : 0) + (theirs ? 1 : 0);
    }
    EXPECT_EQ(logs[i]->entries.size(), expected) << "member " << i;
    total += expected;
  }
  EXPECT_GT(total, 8 * at.size()) << "packed: several neighbours each";
}

// A crowd where most members wait from one step to the next, whose pairs are carried over
// untested, while the rest step a little, jump far, leave the world and come back (somewhere
// else, or in a place another just left), join, or switch their trigger off and on: every step,
// each zone hears exactly the walkers a pass over every pair says are newly inside it, as
// their distances and their comings and goings call for.
TEST_F(PhysicsWorldTest, ACrowdOfWaitingAndMovingMembersHearsEveryEntryItsDistancesCallFor) {
  constexpr float kReach = 1.5f;  // zone radius 1 and capsule radius 0.5, side by side
  constexpr float kSpan = 9.0f;   // metres: a packed square, a few members to a zone
  uint32_t seed = 11;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  auto somewhere = [&] { return glm::vec3(kSpan * next(), 0.0f, kSpan * next()); };
  struct Member {
    eng::GameObject* object = nullptr;
    eng::Collider* collider = nullptr;
    int life = 0;  // bumped each time it enters the world again: its pairs are then new
    bool in() const { return object->activeInHierarchy() && collider->enabled(); }
  };
  std::vector<Member> zones, walkers;
  std::vector<EntryLog*> logs;
  for (int i = 0; i < 10; ++i) {
    auto& o = Trigger(somewhere() + glm::vec3(0, 1, 0), 1.0f);
    o.SetName("Zone" + std::to_string(i));
    logs.push_back(&o.AddComponent<EntryLog>());
    zones.push_back({&o, o.GetComponent<eng::SphereCollider>()});
  }
  auto join = [&] {
    auto& o = Walker(somewhere());
    o.SetName("Walker" + std::to_string(walkers.size()));
    walkers.push_back({&o, o.GetComponent<eng::CharacterController>()});
  };
  for (int i = 0; i < 24; ++i) join();
  // Pairs by zone, walker and the lives of both, as the last step left them.
  using Key = std::array<int, 4>;
  std::set<Key> inside;
  auto flat = [](const Member& z, const Member& w) {
    const glm::vec3 d = z.object->transform().position() - w.object->transform().position();
    return glm::length(glm::vec2(d.x, d.z));
  };
  int entries = 0, held = 0;
  for (int frame = 0; frame < 240; ++frame) {
    for (Member& w : walkers) {
      const float roll = next();
      auto* controller = static_cast<eng::CharacterController*>(w.collider);
      if (!w.object->activeSelf()) {
        if (roll < 0.2f) {  // back, where it left or somewhere else
          if (roll < 0.1f) w.object->transform().SetPosition(somewhere());
          w.object->SetActive(true);
          ++w.life;
        }
      } else if (roll < 0.1f) {  // a step of a few centimetres
        controller->Move(glm::vec3(0.08f * next() - 0.04f, 0.0f, 0.08f * next() - 0.04f));
      } else if (roll < 0.12f) {
        w.object->transform().SetPosition(somewhere());
      } else if (roll < 0.135f) {
        w.object->SetActive(false);
      }
    }
    if (frame % 40 == 20) join();
    for (Member& z : zones) {
      const float roll = next();
      if (!z.collider->enabled()) {
        if (roll < 0.2f) {
          z.collider->SetEnabled(true);
          ++z.life;
        }
      } else if (roll < 0.08f) {  // moved a hair by game code
        z.object->transform().SetPosition(z.object->transform().position() +
                                          glm::vec3(0.02f * next() - 0.01f, 0.0f, 0.01f));
      } else if (roll < 0.1f) {
        z.object->transform().SetPosition(somewhere() + glm::vec3(0, 1, 0));
      } else if (roll < 0.12f) {
        z.collider->SetEnabled(false);
      }
    }
    // No pair on the edge of touching, where rounding could decide either way.
    for (const Member& z : zones)
      for (Member& w : walkers)
        while (std::fabs(flat(z, w) - kReach) < 0.005f)
          w.object->transform().SetPosition(w.object->transform().position() +
                                            glm::vec3(0.02f, 0, 0));
    for (EntryLog* log : logs) log->entries.clear();
    Frames(1);
    std::set<Key> now;
    for (size_t i = 0; i < zones.size(); ++i) {
      std::vector<std::string> expected;
      for (size_t j = 0; j < walkers.size(); ++j) {
        const Member& z = zones[i];
        const Member& w = walkers[j];
        if (!z.in() || !w.in() || flat(z, w) >= kReach) continue;
        const Key key{static_cast<int>(i), static_cast<int>(j), z.life, w.life};
        now.insert(key);
        if (inside.count(key))
          ++held;
        else
          expected.push_back(w.object->name());
      }
      std::vector<std::string> heard = logs[i]->entries;
      std::sort(heard.begin(), heard.end());
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(heard, expected) << "frame " << frame << ", zone " << i;
      entries += static_cast<int>(expected.size());
    }
    inside.swap(now);
  }
  EXPECT_GT(entries, 150) << "plenty of entries";
  EXPECT_GT(held, 8 * entries) << "mostly pairs that hold from step to step";
}

TEST_F(PhysicsWorldTest, SwitchingAColliderOffAndOnInsideEntersAgain) {
  auto& zone = Trigger({0, 1, 0}, 1.0f);
  auto& log = zone.AddComponent<EntryLog>();
  auto& walker = Walker({0.2f, 0, 0});
  Frames(3);
  ASSERT_EQ(log.entries.size(), 1u);
  walker.GetComponent<eng::CharacterController>()->SetEnabled(false);
  Frames(2);
  walker.GetComponent<eng::CharacterController>()->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(log.entries.size(), 2u);
  zone.SetActive(false);
  Frames(2);
  zone.SetActive(true);
  Frames(2);
  EXPECT_EQ(log.entries.size(), 3u);
}

TEST_F(PhysicsWorldTest, ATriggerDestroyedInItsOwnEntryIsSafe) {
  auto& zone = Trigger({0, 1, 0}, 1.0f);
  auto& log = zone.AddComponent<EntryLog>();
  log.destroySelf = true;
  eng::Ref<eng::GameObject> ref(&zone);
  Walker({0.2f, 0, 0});
  Walker({-0.2f, 0, 1.0f});
  Frames(3);
  EXPECT_FALSE(ref);
  Frames(3);  // nothing of the trigger is left behind in the world
}

// The crowd (triggers no body carries, controllers) meets the rest of the world only through
// bodies and triggers that can pair with it: a body that comes, goes and comes again is heard
// each time, the ground and a wall the zone stands in never are.
TEST_F(PhysicsWorldTest, ACrowdTriggerHearsBodiesThatComeAndGoAmongStatics) {
  eng::GameObject::Create("Ground").AddComponent<eng::PlaneCollider>();
  auto& wall = eng::GameObject::Create("Wall");
  wall.transform().localPosition = {0, 1, 0};
  wall.AddComponent<eng::BoxCollider>().size = {0.2f, 2, 3};
  auto& zone = Trigger({0, 1, 0}, 1.0f);
  auto& log = zone.AddComponent<EntryLog>();
  Walker({6, 0, 0});
  auto drop = [&] {
    auto& o = eng::GameObject::Create("Block");
    o.transform().localPosition = {0.5f, 3, 0};
    o.AddComponent<eng::BoxCollider>().size = {0.3f, 0.3f, 0.3f};
    o.AddComponent<eng::Rigidbody>();
    return &o;
  };
  Frames(3);
  EXPECT_TRUE(log.entries.empty());
  eng::GameObject* block = drop();
  Frames(60);
  EXPECT_EQ(log.entries, std::vector<std::string>{"Block"});
  eng::Destroy(*block);
  Frames(3);
  drop();
  Frames(60);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"Block", "Block"}));
}

TEST_F(PhysicsWorldTest, TriggersIgnoreBoxOnlyOverlaps) {
  // A sphere's box reaches the corner; the sphere does not.
  auto& zone = Trigger({0, 1, 0}, 1.0f);
  auto& log = zone.AddComponent<EntryLog>();
  auto& o = eng::GameObject::Create("Block");
  o.transform().localPosition = {1.05f, 2.05f, 1.05f};
  o.AddComponent<eng::BoxCollider>().size = {0.3f, 0.3f, 0.3f};
  auto& rb = o.AddComponent<eng::Rigidbody>();
  rb.useGravity = false;
  Frames(3);
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(PhysicsWorldTest, BodiesFallUnderGravityAndRestOnTheGround) {
  eng::GameObject::Create("Ground").AddComponent<eng::PlaneCollider>();
  auto& ball = eng::GameObject::Create("Ball");
  ball.transform().localPosition = {0, 10, 0};
  ball.AddComponent<eng::SphereCollider>();
  auto& rb = ball.AddComponent<eng::Rigidbody>();
  Frames(30);  // half a second: 10 - 9.81 / 8
  EXPECT_NEAR(ball.transform().position().y, 10 - 9.81f * 0.25f * 0.5f, 0.1f);
  Frames(300);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
  EXPECT_TRUE(rb.IsSleeping());
  rb.AddForce({0, 5, 0}, eng::ForceMode::VelocityChange);  // wakes it
  EXPECT_FALSE(rb.IsSleeping());
  Frames(1);
  EXPECT_GT(ball.transform().position().y, 0.55f);
}

TEST_F(PhysicsWorldTest, ForceModesScaleWithMassAndTime) {
  struct Case {
    eng::ForceMode mode;
    float mass;
    float expected;  // velocity after one step of a push of 6
  };
  const Case cases[] = {
      {eng::ForceMode::Force, 2, 6.0f / 2 * kDt},
      {eng::ForceMode::Acceleration, 2, 6.0f * kDt},
      {eng::ForceMode::Impulse, 2, 6.0f / 2},
      {eng::ForceMode::VelocityChange, 2, 6.0f},
  };
  for (const Case& c : cases) {
    auto& o = eng::GameObject::Create("Body");
    o.AddComponent<eng::SphereCollider>();
    auto& rb = o.AddComponent<eng::Rigidbody>();
    rb.mass = c.mass;
    rb.useGravity = false;
    rb.AddForce({6, 0, 0}, c.mode);
    world.Step();
    EXPECT_NEAR(rb.velocity().x, c.expected, 1e-3f) << static_cast<int>(c.mode);
    eng::Destroy(o);
    Frames(1);
  }
}

TEST_F(PhysicsWorldTest, AForceAddedJustBeforeARoleChangeStillActs) {
  // A launch: a kinematic body without gravity is let go, pushed, and given gravity, all
  // before the next step rebuilds it.
  auto& o = eng::GameObject::Create("Body");
  o.AddComponent<eng::SphereCollider>();
  auto& rb = o.AddComponent<eng::Rigidbody>();
  rb.isKinematic = true;
  rb.useGravity = false;
  Frames(2);
  rb.isKinematic = false;
  rb.AddForce({0, 600, 0});
  rb.AddTorque({0, 0, 6});
  rb.useGravity = true;
  world.Step();
  EXPECT_NEAR(rb.velocity().y, (600.0f + eng::Physics::gravity().y) * kDt, 1e-2f);
  EXPECT_GT(rb.angularVelocity().z, 0.0f);
}

TEST_F(PhysicsWorldTest, ExplosionFallsOffWithDistanceAndLiftsWithTheModifier) {
  std::vector<eng::Rigidbody*> bodies;
  for (float x : {1.0f, 2.0f, 3.0f, 5.0f}) {
    auto& o = eng::GameObject::Create("Body");
    o.transform().localPosition = {x, 0, 0};
    o.AddComponent<eng::SphereCollider>().radius = 0.1f;
    auto& rb = o.AddComponent<eng::Rigidbody>();
    rb.useGravity = false;
    bodies.push_back(&rb);
  }
  for (auto* rb : bodies) rb->AddExplosionForce(10, {0, 0, 0}, 4, 0, eng::ForceMode::Impulse);
  EXPECT_NEAR(bodies[0]->velocity().x, 10 * 0.75f, 1e-3f);
  EXPECT_NEAR(bodies[1]->velocity().x, 10 * 0.5f, 1e-3f);
  EXPECT_NEAR(bodies[2]->velocity().x, 10 * 0.25f, 1e-3f);
  EXPECT_EQ(bodies[3]->velocity(), glm::vec3(0.0f));  // outside the radius
  EXPECT_NEAR(bodies[0]->velocity().y, 0.0f, 1e-4f);
  bodies[0]->SetVelocity({});
  bodies[0]->AddExplosionForce(10, {0, 0, 0}, 4, 1, eng::ForceMode::Impulse);
  const glm::vec3 v = bodies[0]->velocity();
  EXPECT_NEAR(v.x, v.y, 1e-3f);  // the point lowered by 1 m pushes at 45 degrees
  EXPECT_NEAR(glm::length(v), 7.5f, 1e-3f);
}

TEST_F(PhysicsWorldTest, KinematicBodiesFollowTheirTransform) {
  auto& o = eng::GameObject::Create("Platform");
  o.AddComponent<eng::BoxCollider>();
  auto& rb = o.AddComponent<eng::Rigidbody>();
  rb.isKinematic = true;
  Frames(10);
  EXPECT_EQ(o.transform().position(), glm::vec3(0.0f));
  o.transform().localPosition = {3, 0, 0};
  EXPECT_TRUE(eng::Physics::CheckSphere({3, 0, 0}, 0.1f));
  EXPECT_FALSE(eng::Physics::CheckSphere({0, 0, 0}, 0.1f));
}

// Colliders built alike share one Bullet shape: one that changes size gets a shape of its own,
// and the others keep theirs as colliders come and go.
TEST_F(PhysicsWorldTest, CollidersOfOneSizeShareAShapeYetChangeAndLeaveAlone) {
  std::vector<eng::BoxCollider*> boxes;
  for (int i = 0; i < 3; ++i) {
    auto& o = eng::GameObject::Create("Box");
    o.transform().localPosition = {4.0f * static_cast<float>(i), 0, 0};
    boxes.push_back(&o.AddComponent<eng::BoxCollider>());
    boxes.back()->size = {1, 1, 1};
  }
  auto width = [](const eng::BoxCollider* b) {
    const eng::Bounds bounds = b->bounds();
    return bounds.max.x - bounds.min.x;
  };
  auto hitFromAbove = [](float x) -> const eng::Collider* {
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast({x, 5, 0}, {0, -1, 0}, 10, hit)) return nullptr;
    return hit.collider;
  };
  Frames(1);
  boxes[1]->size = {3, 1, 1};
  Frames(1);
  EXPECT_NEAR(width(boxes[0]), 1.0f, 1e-3f);
  EXPECT_NEAR(width(boxes[1]), 3.0f, 1e-3f);
  EXPECT_NEAR(width(boxes[2]), 1.0f, 1e-3f);
  boxes[0]->SetEnabled(false);
  boxes[1]->size = {1, 1, 1};
  Frames(1);
  EXPECT_NEAR(width(boxes[1]), 1.0f, 1e-3f);
  EXPECT_EQ(hitFromAbove(8.0f), boxes[2]);
  boxes[2]->SetEnabled(false);
  boxes[0]->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(hitFromAbove(0.0f), boxes[0]);
  EXPECT_EQ(hitFromAbove(4.0f), boxes[1]);
  EXPECT_EQ(hitFromAbove(4.9f), nullptr) << "the box that was 3 m wide is 1 m wide again";
  EXPECT_EQ(hitFromAbove(8.0f), nullptr);
}

TEST_F(PhysicsWorldTest, QueriesHonourMasksAndTriggers) {
  auto& wall = eng::GameObject::Create("Wall");
  wall.SetLayer(3);
  wall.transform().localPosition = {0, 0, 5};
  wall.AddComponent<eng::BoxCollider>().size = {4, 4, 1};
  auto& zone = Trigger({0, 0, 2}, 0.5f);
  zone.SetLayer(4);

  struct Case {
    const char* name;
    uint32_t mask;
    eng::QueryTriggers triggers;
    const char* firstHit;  // by the ray along +z, or null
    size_t overlaps;       // of a sphere that covers both
  };
  const Case cases[] = {
      {"all, triggers ignored", eng::LayerMask::kAll, eng::QueryTriggers::Ignore, "Wall", 1},
      {"all, triggers seen", eng::LayerMask::kAll, eng::QueryTriggers::Collide, "Zone", 2},
      {"layer 4 only", eng::LayerMask::Bit(4), eng::QueryTriggers::Collide, "Zone", 1},
      {"layer 4, triggers ignored", eng::LayerMask::Bit(4), eng::QueryTriggers::Ignore, nullptr, 0},
      {"other layers", eng::LayerMask::Of({0, 1}), eng::QueryTriggers::Collide, nullptr, 0},
  };
  for (const Case& c : cases) {
    eng::RaycastHit hit;
    const bool got = eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20, hit, c.mask, c.triggers);
    if (c.firstHit) {
      ASSERT_TRUE(got) << c.name;
      EXPECT_EQ(hit.collider->gameObject().name(), c.firstHit) << c.name;
    } else {
      EXPECT_FALSE(got) << c.name;
    }
    EXPECT_EQ(eng::Physics::OverlapSphere({0, 0, 3}, 2.1f, c.mask, c.triggers).size(), c.overlaps)
        << c.name;
  }
  eng::RaycastHit hit;
  ASSERT_TRUE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 2}, 20, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_FALSE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f, hit));  // too short
  ASSERT_TRUE(eng::Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 20));
  EXPECT_NEAR(hit.distance, 4.0f, 1e-2f);
}

TEST_F(PhysicsWorldTest, GroundCheckSphereSeesOnlyNarrowPhaseContact) {
  eng::GameObject::Create("Ground").AddComponent<eng::PlaneCollider>();
  EXPECT_TRUE(eng::Physics::CheckSphere({0, 0.14f, 0}, 0.28f));
  EXPECT_FALSE(eng::Physics::CheckSphere({0, 0.3f, 0}, 0.28f));
  auto& terrain = eng::GameObject::Create("Terrain");
  terrain.transform().localPosition = {10, 0, 0};
  terrain.AddComponent<eng::TerrainCollider>().SetHeights(2, 2, 1.0f, {0, 0, 0, 0, 2, 0, 0, 0, 0});
  EXPECT_TRUE(eng::Physics::CheckSphere({11, 1.9f, 1}, 0.2f));
  EXPECT_FALSE(eng::Physics::CheckSphere({11, 2.5f, 1}, 0.2f));
}

TEST_F(PhysicsWorldTest, LayerMatrixStopsBodiesAndControllers) {
  eng::Physics::SetLayerCollision(8, 9, false);
  EXPECT_FALSE(eng::Physics::GetLayerCollision(9, 8));
  EXPECT_TRUE(eng::Physics::GetLayerCollision(8, 8));
  auto& floor = eng::GameObject::Create("Floor");
  floor.SetLayer(9);
  floor.AddComponent<eng::PlaneCollider>();
  auto& ghost = eng::GameObject::Create("Ghost");
  ghost.SetLayer(8);
  ghost.transform().localPosition = {0, 2, 0};
  ghost.AddComponent<eng::SphereCollider>();
  ghost.AddComponent<eng::Rigidbody>();
  auto& solid = eng::GameObject::Create("Solid");
  solid.transform().localPosition = {3, 2, 0};
  solid.AddComponent<eng::SphereCollider>();
  solid.AddComponent<eng::Rigidbody>();
  Frames(90);
  EXPECT_LT(ghost.transform().position().y, -1.0f);  // fell through
  EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.05f);
  auto& walker = Walker({6, 1, 0});
  walker.SetLayer(8);
  auto* cc = walker.GetComponent<eng::CharacterController>();
  cc->Move({0, -3, 0});
  EXPECT_LT(walker.transform().position().y, -1.0f);
}

}  // namespace
