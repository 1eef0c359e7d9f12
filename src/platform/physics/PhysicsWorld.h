// The engine module that owns the simulation: fixed 1/60 s steps from an accumulator on game
// time in Phase::Physics, then trigger entries of those steps are delivered. Bullet stays
// behind BulletWorld; nothing here exposes its types.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/Engine.h"

namespace eng {

class BulletWorld;

class PhysicsWorld final : public EngineModule {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the current engine, or null when none is installed.
  static PhysicsWorld* Current();
  // The world of the current engine, installed on first use. Asserts when no engine exists.
  static PhysicsWorld& Ensure();
  void Attach(Engine& engine) override;

  // Phase::Physics: runs the due fixed steps (none while dt is 0, at most maxStepsPerFrame;
  // time beyond that is dropped so one long frame cannot make the next ones longer), then
  // delivers the trigger entries they found.
  void Advance(float dt);
  // One fixed step without trigger delivery; tests and the benchmark use it through Advance.
  void Step();

  glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& g);
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;
  uint32_t LayerCollisionMask(int layer) const;

  static constexpr float kFixedStep = 1.0f / 60.0f;  // seconds
  int maxStepsPerFrame = 5;
  uint64_t stepCount() const { return steps_; }

  BulletWorld& backend() { return *backend_; }

 private:
  std::unique_ptr<BulletWorld> backend_;
  float accumulator_ = 0.0f;  // seconds of game time not yet stepped
  uint64_t steps_ = 0;
};

}  // namespace eng
