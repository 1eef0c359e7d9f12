/*
 * Builds a clip piece by piece, keeping its events in time order as they are added.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace eng {

AnimationClip::AnimationClip(std::string_view n, float len, bool lp)
    : name(n), length(len), loop(lp) {}

AnimationTrack& AnimationClip::AddTrack(std::string_view path, TrackProperty property,
                                        KeyInterpolation interpolation) {
  // The returned reference lasts only until the next track is added, which may move the whole
  // vector.
  AnimationTrack& t = tracks.emplace_back();
  t.path = path;
  t.property = property;
  t.interpolation = interpolation;
  return t;
}

void AnimationClip::AddEvent(float time, std::string_view op, OpValue arg) {
  AnimationEvent e;
  e.time = time;
  e.op = op;
  e.opId = OpIdOf(op);
  e.arg = std::move(arg);
  // upper_bound finds the place after events of equal time.
  const auto at = std::upper_bound(events_.begin(), events_.end(), time,
                                   [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(at, std::move(e));
}

}  // namespace eng
