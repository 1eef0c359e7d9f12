// One animated property of one part of a model: keys over time for the position, rotation,
// scale or UI image fill of a child object found by its path relative to the animator's object.
#pragma once

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {

enum class TrackProperty : uint8_t {
  Position,       // local position, metres
  EulerRotation,  // local rotation as euler degrees (Z, X, Y order, like Transform)
  Rotation,       // local rotation as a quaternion (x, y, z, w in the key's value)
  Scale,          // local scale
  Fill,           // fill amount 0..1 of the part's UI image (the key's x); cooldown overlays
};

enum class KeyInterpolation : uint8_t {
  Linear,    // straight lines between keys (slerp for quaternions)
  Smooth,    // Catmull-Rom through the keys (smoothstep between two keys; quaternions ease)
  Constant,  // holds each key until the next
};

struct Keyframe {
  float time = 0.0f;      // seconds from the clip's start
  glm::vec4 value{0.0f};  // xyz for vectors and euler angles, xyzw for quaternions
};

struct AnimationTrack {
  std::string path;  // relative path from the animator's object; empty targets the object itself
  TrackProperty property = TrackProperty::Position;
  KeyInterpolation interpolation = KeyInterpolation::Linear;
  std::vector<Keyframe> keys;  // sorted by time; at least one

  // The value at `time`, held at the first and last keys outside their range.
  glm::vec4 Sample(float time) const;
  // Sample as a local rotation, whatever the property's form.
  glm::quat SampleRotation(float time) const;
};

}  // namespace eng
