// The crowd scenario shared by bench/swarm.cpp and the `swarm` executable: N capsule
// characters on flat ground, each driven by our controller towards a target circling its home
// at 4 m/s, each with a 1.5 m sphere trigger, so controllers sweep against neighbours and
// triggers enter and leave every second.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/SphereCollider.h"
#include "support/FrameTiming.h"

namespace swarm {

constexpr float kDt = 1.0f / 60;
constexpr float kTargetSpeed = 4.0f;  // m/s along the circle
constexpr float kCircle = 2.0f;       // radius of each target's circle, m
constexpr float kSpacing = 2.5f;      // between homes, m: neighbours' circles overlap

// Chases its target like the game's movement controller: full speed towards it, gravity
// pressed to the ground, one Move per frame.
class Chaser final : public eng::Behaviour {
  ENG_COMPONENT(Chaser)
 public:
  void Start() override { controller_ = gameObject().GetComponent<eng::CharacterController>(); }
  void Update() override {
    const float t = static_cast<float>(eng::Time::time());
    const float w = kTargetSpeed / kCircle;
    const glm::vec3 target =
        home + kCircle * glm::vec3(std::cos(w * t + phase), 0, std::sin(w * t + phase));
    glm::vec3 to = target - transform().position();
    to.y = 0;
    const float dt = eng::Time::deltaTime();
    const float dist = glm::length(to);
    const float step = std::min(dist, 5.0f * dt);
    glm::vec3 move = dist > 1e-4f ? to / dist * step : glm::vec3(0.0f);
    vy_ = controller_->isGrounded() ? -2.0f : vy_ - 15.0f * dt;
    move.y = vy_ * dt;
    controller_->Move(move);
  }
  void OnTriggerEnter(eng::Collider&) override { ++entries; }

  glm::vec3 home{0.0f};
  float phase = 0.0f;
  long entries = 0;

 private:
  eng::CharacterController* controller_ = nullptr;  // same object: lives as long as we do
  float vy_ = 0.0f;
};

inline const eng::OpTable& Chaser::Ops() const {
  static const eng::OpTable table;
  return table;
}

class Scenario {
 public:
  explicit Scenario(int n) {
    eng::Log::SetStderrEnabled(false);
    engine_ = std::make_unique<eng::Engine>();
    engine_->AddModule(std::make_unique<eng::PhysicsWorld>());
    eng::GameObject::Create("Ground").AddComponent<eng::PlaneCollider>();
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    uint32_t seed = 12345;
    for (int i = 0; i < n; ++i) {
      auto& o = eng::GameObject::Create("Monster");
      const glm::vec3 home(static_cast<float>(i % side) * kSpacing, 0.0f,
                           static_cast<float>(i / side) * kSpacing);
      o.transform().localPosition = home + glm::vec3(0, 0.08f, 0);
      o.AddComponent<eng::CharacterController>();
      auto& trigger = o.AddComponent<eng::SphereCollider>();
      trigger.isTrigger = true;
      trigger.radius = 1.5f;
      trigger.center = {0, 1, 0};
      auto& chaser = o.AddComponent<Chaser>();
      chasers_.push_back(&chaser);
      chaser.home = home;
      seed = seed * 1664525u + 1013904223u;
      chaser.phase = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 6.2831853f;
    }
  }
  ~Scenario() { eng::Log::SetStderrEnabled(true); }

  void Frames(int count) { bench::RunFrames(*engine_, count, kDt); }
  // Runs `count` frames and returns the mean wall-clock microseconds per frame.
  double TimedFrames(int count) { return bench::MicrosPerFrame(*engine_, count, kDt); }
  // The same with this thread's processor time beside the wall clock's.
  bench::FrameCost TimedCost(int count) { return bench::CostPerFrame(*engine_, count, kDt); }

  // What the crowd did, to tell a change that moves it from one that only makes it cheaper:
  // every trigger entry heard, and a hash of where each member stands, bit for bit.
  struct Outcome {
    long entries = 0;
    uint64_t where = 0;
  };
  Outcome Result() const {
    Outcome r;
    r.where = 1469598103934665603ull;
    for (const Chaser* c : chasers_) {
      r.entries += c->entries;
      const glm::vec3 p = c->transform().position();
      for (int k = 0; k < 3; ++k) {
        uint32_t bits = 0;
        std::memcpy(&bits, &p[k], sizeof bits);
        r.where = (r.where ^ bits) * 1099511628211ull;
      }
    }
    return r;
  }

 private:
  std::unique_ptr<eng::Engine> engine_;
  std::vector<const Chaser*> chasers_;  // owned by their objects, alive as long as the engine
};

}  // namespace swarm
