// The animation controller of a level's selection marker: while its bool parameter "start" is
// true the marker pulses in size. It stands in for an animator with one parameter.
#pragma once

#include <string_view>

#include "platform/Behaviour.h"

class MarkerAnimator : public eng::Behaviour {
  ENG_COMPONENT(MarkerAnimator)

 public:
  // Advances the pulse; at rest the object keeps its own scale.
  void Update() override;

  // Only "start" exists; any other name is a warning naming the object.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  float period = 0.8f;      // seconds per pulse
  float amplitude = 0.15f;  // fraction of the rest scale

 private:
  bool start_ = false;
  float phase_ = 0;  // seconds into the current pulse
};
