/*
 * Swings an object's scale on a sine wave while a flag set by name is on; SetBool rewinds the wave
 * and Update advances it.
 */
#include "flow/MarkerAnimator.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

void MarkerAnimator::SetBool(std::string_view name, bool value) {
  if (name != "start") {
    eng::Log::Warning(gameObject().Path() + " (MarkerAnimator): no parameter " + std::string(name));
    return;
  }
  start_ = value;
  // Both true and false rewind the pulse and set the scale to 1, so a marker stopped in mid-pulse
  // does not stay swollen.
  phase_ = 0;
  transform().localScale = glm::vec3(1.0f);
}

bool MarkerAnimator::GetBool(std::string_view name) const {
  return name == "start" && start_;
}

void MarkerAnimator::Update() {
  if (!start_ || period <= 0) return;
  phase_ = std::fmod(phase_ + eng::Time::deltaTime(), period);
  // With the defaults the scale peaks at 1.15 after 0.2 s and dips to 0.85 at 0.6 s.
  const float s = 1.0f + amplitude * std::sin(2.0f * std::numbers::pi_v<float> * phase_ / period);
  transform().localScale = glm::vec3(s);
}

const eng::OpTable& MarkerAnimator::Ops() const {
  static const eng::OpTable table{
      eng::Op<&MarkerAnimator::SetBool>("SetBool"),
      eng::Op<&MarkerAnimator::GetBool>("GetBool"),
  };
  return table;
}
