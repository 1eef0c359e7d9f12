/*
 * Scalar helpers for easing and for angles in degrees. They hold no state: SmoothDamp's caller
 * keeps one velocity per eased value and passes it back each frame.
 */
#include "platform/controls/Smoothing.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace eng {

float Smoothing::Lerp(float a, float b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

float Smoothing::RoundTo3Decimals(float value) {
  // nearbyint follows the rounding mode, which is to-nearest-even unless someone changed it.
  const int mode = std::fegetround();
  if (mode != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  const float rounded = std::nearbyint(value * 1000.0f) / 1000.0f;
  if (mode != FE_TONEAREST) std::fesetround(mode);
  return rounded;
}

// The shortest signed turn: from 350 to 10 the raw -340 wraps to 20, and results above 180 become
// negative.
float Smoothing::DeltaAngle(float current, float target) {
  float t = target - current;
  float delta = std::clamp(t - std::floor(t / 360.0f) * 360.0f, 0.0f, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Smoothing::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float deltaTime) {
  // A zero, negative or NaN step leaves both value and velocity untouched.
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates e to the power -x, the decay of a critically damped spring.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float originalTo = target;
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True once the step has reached or passed the target; the value is pinned there and the
  // velocity becomes 0, so it does not overshoot.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = (output - originalTo) / deltaTime;
  }
  return output;
}

float Smoothing::SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float deltaTime) {
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, deltaTime);
}

float Smoothing::ClampAngle(float angle, float min, float max) {
  // Adds or removes a single turn, so -370 becomes -10 before the clamp.
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

}  // namespace eng
