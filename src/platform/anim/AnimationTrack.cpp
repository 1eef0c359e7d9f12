/*
 * Finds the two keys around a time and blends them as the track's interpolation asks. Rotations
 * stored as quaternions go through slerp, everything else is blended component by component.
 */
#include "platform/anim/AnimationTrack.h"

#include <algorithm>

#include "platform/Transform.h"

namespace eng {

namespace {

// Gives p1 at t = 0 and p2 at t = 1. Between them it can overshoot: for the values 0, 1, 1, 0 it
// reaches 1.125 halfway.
glm::vec4 CatmullRom(const glm::vec4& p0, const glm::vec4& p1, const glm::vec4& p2,
                     const glm::vec4& p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

glm::quat AsQuat(const glm::vec4& v) {
  // glm's constructor takes w first, while the key stores it last.
  return glm::normalize(glm::quat(v.w, v.x, v.y, v.z));
}

}  // namespace

glm::vec4 AnimationTrack::Sample(float time) const {
  if (keys.empty()) return glm::vec4(0.0f);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The time lies strictly inside the keys here, so both neighbours exist. With keys at 0, 1 and 3
  // s, time 1.5 gives i0 = 1, i1 = 2 and u = 0.25.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const size_t i1 = static_cast<size_t>(next - keys.begin());
  const size_t i0 = i1 - 1;
  const Keyframe& a = keys[i0];
  const Keyframe& b = keys[i1];
  const float span = b.time - a.time;
  const float u = span > 0.0f ? (time - a.time) / span : 1.0f;
  switch (interpolation) {
    case KeyInterpolation::Constant:
      return a.value;
    case KeyInterpolation::Linear:
      if (property == TrackProperty::Rotation)
        return [](const glm::quat& q) {
          return glm::vec4(q.x, q.y, q.z, q.w);
        }(glm::slerp(AsQuat(a.value), AsQuat(b.value), u));
      // Euler degrees are blended as plain numbers: from 350 to 10 the halfway value is 180.
      return a.value + (b.value - a.value) * u;
    case KeyInterpolation::Smooth:
      if (property == TrackProperty::Rotation || keys.size() == 2) {
        // Two keys have no neighbours to shape a spline: ease in and out between them.
        const float s = u * u * (3.0f - 2.0f * u);
        if (property == TrackProperty::Rotation) {
          const glm::quat q = glm::slerp(AsQuat(a.value), AsQuat(b.value), s);
          return glm::vec4(q.x, q.y, q.z, q.w);
        }
        return a.value + (b.value - a.value) * s;
      }
      {
        // Ends repeat their key, so the curve starts and stops on the first and last keys.
        const glm::vec4& p0 = i0 > 0 ? keys[i0 - 1].value : a.value;
        const glm::vec4& p3 = i1 + 1 < keys.size() ? keys[i1 + 1].value : b.value;
        return CatmullRom(p0, a.value, b.value, p3, u);
      }
  }
  return a.value;
}

glm::quat AnimationTrack::SampleRotation(float time) const {
  const glm::vec4 v = Sample(time);
  // Held keys come back from Sample as stored, so they are normalized here.
  if (property == TrackProperty::Rotation) return AsQuat(v);
  return EulerToQuat(glm::vec3(v));
}

}  // namespace eng
