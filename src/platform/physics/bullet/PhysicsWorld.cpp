#include "platform/physics/PhysicsWorld.h"

#include <cassert>

#include "platform/physics/bullet/BulletWorld.h"
#include "platform/physics/bullet/Convert.h"

namespace eng {

namespace {
PhysicsWorld* g_current = nullptr;
}

PhysicsWorld::PhysicsWorld() : backend_(std::make_unique<BulletWorld>()) {}

PhysicsWorld::~PhysicsWorld() {
  if (g_current == this) g_current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
  return g_current;
}

PhysicsWorld& PhysicsWorld::Ensure() {
  if (g_current) return *g_current;
  Engine* engine = Engine::Current();
  assert(engine && "physics needs an Engine");
  // Safe even from inside a frame: this adds a Physics hook, and the physics phase is the one
  // phase that cannot be running while no world exists.
  return engine->AddModule(std::make_unique<PhysicsWorld>());
}

void PhysicsWorld::Attach(Engine& engine) {
  assert(!g_current && "only one PhysicsWorld may exist at a time");
  g_current = this;
  engine.AddPhaseHook(Phase::Physics, [this](float dt) { Advance(dt); });
}

void PhysicsWorld::Advance(float dt) {
  if (!(dt > 0.0f)) return;
  accumulator_ += dt;
  int steps = 0;
  // The small tolerance keeps a frame of exactly 1/60 s from missing its step to rounding.
  while (accumulator_ >= kFixedStep * 0.999f && steps < maxStepsPerFrame) {
    Step();
    accumulator_ -= kFixedStep;
    ++steps;
  }
  if (steps == maxStepsPerFrame && accumulator_ > kFixedStep) accumulator_ = 0.0f;
  if (accumulator_ < 0.0f) accumulator_ = 0.0f;
  if (steps > 0) backend_->DeliverTriggerEntries();
}

void PhysicsWorld::Step() {
  backend_->Step(kFixedStep);
  ++steps_;
}

glm::vec3 PhysicsWorld::gravity() const {
  return bt::ToGlm(backend_->world().getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
  backend_->world().setGravity(bt::ToBt(g));
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  backend_->SetLayerCollision(a, b, collide);
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
  return backend_->GetLayerCollision(a, b);
}

uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
  return backend_->LayerMaskOf(layer);
}

}  // namespace eng
