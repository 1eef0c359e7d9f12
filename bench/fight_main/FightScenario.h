// The fight scenario shared by the `fight` executable and the steady-frame test: a player
// capsule at the origin turning at 30 deg/s with four hit volumes switched on in turn, and N
// enemies driven by NpcAi that chase it, attack it, die to the volumes and come back whole at
// their start point 3 s later. Everything the game's fight does per frame, without its
// content: sweeps, trigger entries, animators, notifications, hide and show, and, unless left
// out, the feedback of every hit (hit-stop, flash, numbers, sparks, camera shake).
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ai/NpcAi.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/controls/CameraRig.h"
#include "platform/fx/HitFeedback.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "support/FrameTiming.h"

namespace fight {

constexpr float kDt = 1.0f / 60;
constexpr float kTurnSpeed = 30.0f;  // deg/s of the player
constexpr float kCycle = 1.2f;       // seconds: each volume is live 0.3 s of every 1.2 s
constexpr float kLive = 0.3f;
constexpr float kRespawn = 3.0f;  // seconds from death to coming back
constexpr float kInner = 8.0f, kOuter = 20.0f, kSpacing = 6.0f, kShrink = 0.25f;

struct Counts {
  long hits = 0;  // enemy attacks that reached the player
  long deaths = 0;
  long respawns = 0;
  long entries = 0;  // trigger entries delivered to volumes and enemies
  long shown = 0;    // hits shown by the feedback
};

// A trigger that hurts every enemy entering it, as a hit volume would.
class Volume final : public eng::Behaviour {
  ENG_COMPONENT(Volume)
 public:
  void OnTriggerEnter(eng::Collider& other) override {
    ++counts->entries;
    auto* ai = other.gameObject().GetComponent<eng::NpcAi>();
    if (!ai) return;
    const bool wasDead = ai->isDead();
    ai->Damage(damage, eng::AiTargetType::Player, nullptr, 100, false);
    eng::HitFeedback* feedback = eng::HitFeedback::instance();
    if (!feedback || wasDead) return;
    eng::HitReport hit;
    hit.attacker = transform().parent() ? &transform().parent()->gameObject() : nullptr;
    hit.target = &other.gameObject();
    hit.point = other.transform().position() + glm::vec3(0, 1, 0);
    hit.from = transform().position();
    hit.amount = damage;
    hit.hold = hold;
    hit.heavy = heavy;
    feedback->Land(hit);
    ++counts->shown;
  }
  float damage = 0.0f;
  float hold = 0.04f;  // seconds of hit-stop
  bool heavy = false;
  Counts* counts = nullptr;
};

// Turns the player and switches its volumes on in turn.
class Player final : public eng::Behaviour {
  ENG_COMPONENT(Player)
 public:
  void Update() override {
    const float t = static_cast<float>(eng::Time::time());
    transform().SetRotation(glm::angleAxis(glm::radians(kTurnSpeed * t), glm::vec3(0, 1, 0)));
    const int live = static_cast<int>(std::fmod(t, kCycle) / kLive);
    for (size_t i = 0; i < volumes.size(); ++i) volumes[i]->SetEnabled(static_cast<int>(i) == live);
  }
  std::vector<eng::Collider*> volumes;  // children of this object: live as long as it is
};

// The enemy's side: counts entries into its trigger, hides at death and comes back.
class Enemy final : public eng::Behaviour {
  ENG_COMPONENT(Enemy)
 public:
  void OnTriggerEnter(eng::Collider&) override { ++counts->entries; }
  void Died() {
    ++counts->deaths;
    gameObject().SetActive(false);
    Invoke("Back", kRespawn);
  }
  void Back() {
    transform().SetPosition(home);
    gameObject().SetActive(true);
    ++counts->respawns;
  }
  glm::vec3 home{0.0f};
  Counts* counts = nullptr;
};

inline const eng::OpTable& Volume::Ops() const {
  static const eng::OpTable table;
  return table;
}
inline const eng::OpTable& Player::Ops() const {
  static const eng::OpTable table;
  return table;
}
inline const eng::OpTable& Enemy::Ops() const {
  static const eng::OpTable table{eng::Op<&Enemy::Back>("Back")};
  return table;
}

// Grid-cell centres between kInner and kOuter metres from the origin, spacing shrunk until
// there are at least n, then n of them at an even stride in row order.
inline std::vector<glm::vec3> StartPoints(int n) {
  std::vector<glm::vec3> all;
  for (float s = kSpacing; s > kShrink * 0.5f; s -= kShrink) {
    all.clear();
    const int cells = static_cast<int>(std::ceil(kOuter / s));
    for (int row = -cells; row < cells; ++row)
      for (int col = -cells; col < cells; ++col) {
        const glm::vec3 p((static_cast<float>(col) + 0.5f) * s, 0.0f,
                          (static_cast<float>(row) + 0.5f) * s);
        const float r = glm::length(p);
        if (r >= kInner && r <= kOuter) all.push_back(p);
      }
    if (static_cast<int>(all.size()) >= n) break;
  }
  std::vector<glm::vec3> picked;
  const size_t count = all.size();
  for (int i = 0; i < n && count > 0; ++i)
    picked.push_back(all[static_cast<size_t>(i) * count / static_cast<size_t>(n)]);
  return picked;
}

inline std::shared_ptr<const eng::AnimatorController> EnemyAnimations() {
  auto c = std::make_shared<eng::AnimatorController>();
  c->AddParameter("Speed", eng::AnimatorParameterType::Float);
  const int idle =
      c->AddState("Idle", std::make_shared<eng::AnimationClip>("Idle", 1.0f, true), 1.0f, true);
  const int run =
      c->AddState("Run", std::make_shared<eng::AnimationClip>("Run", 0.8f, true), 1.0f, true);
  const int attack = c->AddState(
      "Attack", std::make_shared<eng::AnimationClip>("Attack", 1.0f, false), 1.0f, false);
  c->AddState("Death", std::make_shared<eng::AnimationClip>("Death", 1.0f, false), 1.0f, false);
  c->AddTransition(idle, run, 0.1f)
      .conditions.push_back(
          {eng::Animator::StringToHash("Speed"), eng::ConditionMode::Greater, 0.1f});
  c->AddTransition(run, idle, 0.1f)
      .conditions.push_back({eng::Animator::StringToHash("Speed"), eng::ConditionMode::Less, 0.1f});
  auto& back = c->AddTransition(attack, idle, 0.1f);
  back.hasExitTime = true;
  back.exitTime = 1.0f;
  return c;
}

class Scenario {
 public:
  explicit Scenario(int n, bool feedback = true) {
    eng::Log::SetStderrEnabled(false);
    engine_ = std::make_unique<eng::Engine>();
    engine_->AddModule(std::make_unique<eng::PhysicsWorld>());
    eng::Physics::SetGravity({0, -15.0f, 0});
    eng::GameObject::Create("Ground").AddComponent<eng::PlaneCollider>();

    auto& player = eng::GameObject::Create("Player");
    player.transform().localPosition = {0, 0.08f, 0};
    auto& body = player.AddComponent<eng::CharacterController>();
    body.radius = 0.5f;
    body.height = 2.0f;
    auto& turner = player.AddComponent<Player>();
    auto volume = [&](const char* name, float damage) -> eng::GameObject& {
      auto& o = eng::GameObject::Create(name, &player);
      auto& v = o.AddComponent<Volume>();
      v.damage = damage;
      v.heavy = damage >= 10;
      v.hold = v.heavy ? 0.09f : 0.04f;
      v.counts = &counts;
      return o;
    };
    {
      auto& punch = volume("Punch", 8).AddComponent<eng::CapsuleCollider>();
      punch.radius = 0.4f;
      punch.height = 1.6f;
      punch.center = {0, 1, 1};
      turner.volumes.push_back(&punch);
      auto& beam = volume("Beam", 6).AddComponent<eng::BoxCollider>();
      beam.size = {1.5f, 1, 8};
      beam.center = {0, 1, 0.5f + 4};
      turner.volumes.push_back(&beam);
      auto& fire = volume("Fire", 7).AddComponent<eng::BoxCollider>();
      fire.size = {3, 3, 4};
      fire.center = {0, 1, 0.5f + 2};
      turner.volumes.push_back(&fire);
      auto& jump = volume("Jump", 10).AddComponent<eng::SphereCollider>();
      jump.radius = 3.0f;
      jump.center = {0, 1, 0};
      turner.volumes.push_back(&jump);
      for (eng::Collider* c : turner.volumes) {
        c->isTrigger = true;
        c->SetEnabled(false);
      }
    }

    player.AddComponent<eng::Animator>().SetController(EnemyAnimations());
    auto& camera = eng::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<eng::Camera>();
    auto& rig = camera.AddComponent<eng::CameraRig>();
    rig.target = &player;
    rig.distance = 8.0f;
    rig.height = 3.0f;
    rig.obstacleLayers = 0;  // open ground: nothing to pull the view in
    if (feedback)
      eng::GameObject::Create("HitFeedback").AddComponent<eng::HitFeedback>().rig = &rig;

    const auto animations = EnemyAnimations();
    const auto shape = eng::Meshes::Capsule(0.5f, 2.0f);
    for (const glm::vec3& home : StartPoints(n)) {
      auto& o = eng::GameObject::Create("Enemy");
      o.transform().localPosition = home + glm::vec3(0, 0.08f, 0);
      o.AddComponent<eng::CharacterController>();
      auto& trigger = o.AddComponent<eng::SphereCollider>();
      trigger.isTrigger = true;
      trigger.radius = 1.5f;
      trigger.center = {0, 1, 0};
      o.AddComponent<eng::Animator>().SetController(animations);
      auto& look = eng::GameObject::Create("Body", &o);
      look.AddComponent<eng::MeshRenderer>().mesh = shape;
      auto& enemy = o.AddComponent<Enemy>();
      enemy.home = o.transform().localPosition;
      enemy.counts = &counts;
      auto& ai = o.AddComponent<eng::NpcAi>();
      ai.target = &player;
      ai.startingHealth = 30.0f;
      ai.detectionRadius = 25.0f;
      ai.loseRadius = 30.0f;
      ai.moveSpeed = 3.0f;
      ai.gravity = -15.0f;
      ai.hitReactionTime = 0.0f;
      ai.attacks.push_back({"Attack", 2.0f, 1.0f, 5.0f, 0.5f, 1.0f, 2.5f, 120.0f});
      ai.onTargetHit.AddListener([this](int) {
        ++counts.hits;
        if (eng::HitFeedback* f = eng::HitFeedback::instance()) f->Hurt(0.6f);
      });
      ai.onDeath.AddListener([&enemy] { enemy.Died(); });
    }
  }
  ~Scenario() { eng::Log::SetStderrEnabled(true); }

  void Frames(int count) { bench::RunFrames(*engine_, count, kDt); }
  // Runs `count` frames and returns the mean wall-clock microseconds per frame.
  double TimedFrames(int count) { return bench::MicrosPerFrame(*engine_, count, kDt); }
  // The same with this thread's processor time beside the wall clock's.
  bench::FrameCost TimedCost(int count) { return bench::CostPerFrame(*engine_, count, kDt); }

  Counts counts;

 private:
  std::unique_ptr<eng::Engine> engine_;
};

}  // namespace fight
