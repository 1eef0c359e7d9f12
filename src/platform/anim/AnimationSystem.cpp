/*
 * Steps the registered animators once a frame from a hook on Phase::Animation, passing over those
 * that are gone or switched off. Ensure creates the one system when it is first needed, and
 * g_current points to it until it is destroyed.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>
#include <cassert>

#include "platform/anim/Animator.h"

namespace eng {

namespace {
AnimationSystem* g_current = nullptr;
}

AnimationSystem::AnimationSystem() = default;

AnimationSystem::~AnimationSystem() {
  if (g_current == this) g_current = nullptr;
}

AnimationSystem* AnimationSystem::Current() {
  return g_current;
}

AnimationSystem& AnimationSystem::Ensure() {
  if (g_current) return *g_current;
  Engine* engine = Engine::Current();
  assert(engine && "animation needs an Engine");
  // Adds an Animation hook; safe from any phase but Animation, which cannot run without us.
  return engine->AddModule(std::make_unique<AnimationSystem>());
}

void AnimationSystem::Attach(Engine& engine) {
  assert(!g_current && "only one AnimationSystem may exist at a time");
  g_current = this;
  engine.AddPhaseHook(Phase::Animation, [this](float dt) { Advance(dt); });
}

void AnimationSystem::Add(Animator& animator) {
  animators_.emplace_back(&animator);
}

void AnimationSystem::Advance(float dt) {
  // Entries are reached by index, since an event may add an animator and reallocate the vector.
  const size_t count = animators_.size();
  bool dead = false;
  for (size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i].Get();
    if (!a) {
      dead = true;
      continue;
    }
    if (a->isActiveAndEnabled()) a->Advance(dt);
  }
  // Erased only after the loop, so that indices do not shift under it.
  if (dead) std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

}  // namespace eng
