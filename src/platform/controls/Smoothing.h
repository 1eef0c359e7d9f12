// The easing rules movement and camera are tuned with (clamped lerp, a critically damped spring
// that never overshoots, angle wrap into -360..360); the tuning numbers in data/ assume them.
#pragma once

namespace eng {

class Smoothing {
 public:
  // a + (b - a) * t with t clamped to 0..1.
  static float Lerp(float a, float b, float t);
  // Rounds to 3 decimals, halves to the even neighbour (1.0005 -> 1.0, 1.0015 -> 1.002).
  static float RoundTo3Decimals(float value);
  // Shortest signed difference from `current` to `target`, in -180..180 degrees.
  static float DeltaAngle(float current, float target);
  // Critically damped approach of `target`; `velocity` carries the spring's state from call to
  // call. Never overshoots. A step of 0 seconds (time scale 0) changes nothing: the formula
  // would divide by it and leave NaN in `velocity` for good.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                          float deltaTime);
  // SmoothDamp over the shorter way round, in degrees.
  static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                               float deltaTime);
  // Brings an angle past +-360 back by one turn, then clamps it to min..max.
  static float ClampAngle(float angle, float min, float max);
};

}  // namespace eng
