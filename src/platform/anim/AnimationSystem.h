// The engine module that advances every live Animator in Phase::Animation, in creation order.
// Animators register themselves; one whose object is inactive or that is disabled pauses.
#pragma once

#include <vector>

#include "platform/Engine.h"
#include "platform/Ref.h"

namespace eng {

class Animator;

class AnimationSystem final : public EngineModule {
 public:
  AnimationSystem();
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  static AnimationSystem* Current();
  // Installed on first use. Asserts when no engine exists.
  static AnimationSystem& Ensure();
  void Attach(Engine& engine) override;

  void Add(Animator& animator);
  // Phase::Animation. Events may create or destroy animators: new ones wait for the next
  // frame, destroyed ones are skipped by handle.
  void Advance(float dt);

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace eng
