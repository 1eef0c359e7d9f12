// A named animation: tracks that move parts of a model over its length and key-frame events
// that call named operations on the animator's object. Built in code or loaded from data/anim;
// shared between animators, so it is immutable once handed to a controller.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Ops.h"
#include "platform/anim/AnimationTrack.h"

namespace eng {

struct AnimationEvent {
  float time = 0.0f;  // seconds from the clip's start
  std::string op;     // operation called on every component of the animator's object that has it
  OpId opId = 0;      // interned from op when added
  OpValue arg;        // none, int, float or string
};

class AnimationClip {
 public:
  AnimationClip() = default;
  AnimationClip(std::string_view name, float length, bool loop);

  AnimationTrack& AddTrack(std::string_view path, TrackProperty property,
                           KeyInterpolation interpolation = KeyInterpolation::Linear);
  // Keeps the events sorted by time; events of equal time keep the order they were added in.
  void AddEvent(float time, std::string_view op, OpValue arg = {});

  std::string name;
  float length = 1.0f;  // seconds; at least one frame's worth is assumed when 0
  bool loop = false;    // default for states that use the clip
  std::vector<AnimationTrack> tracks;

  const std::vector<AnimationEvent>& events() const { return events_; }

 private:
  std::vector<AnimationEvent> events_;
};

}  // namespace eng
