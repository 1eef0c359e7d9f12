#include "platform/render/UiFill.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace eng {
namespace {

glm::vec2 BorderPoint(glm::vec2 centre, glm::vec2 half, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  const float tx = std::abs(c) > 1e-6f ? half.x / std::abs(c) : 1e30f;
  const float ty = std::abs(s) > 1e-6f ? half.y / std::abs(s) : 1e30f;
  return centre + glm::vec2(c, s) * std::min(tx, ty);
}

}  // namespace

Rect UiFill::Linear(const Rect& rect, FillMethod method, int origin, float amount) {
  const float a = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
  Rect r = rect;
  if (method == FillMethod::Vertical) {
    if (origin == 1)
      r.min.y = rect.max.y - rect.height() * a;
    else
      r.max.y = rect.min.y + rect.height() * a;
  } else {
    if (origin == 1)
      r.min.x = rect.max.x - rect.width() * a;
    else
      r.max.x = rect.min.x + rect.width() * a;
  }
  return r;
}

void UiFill::Radial(const Rect& rect, int origin, float amount, std::vector<glm::vec2>& fan) {
  fan.clear();
  const float a = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
  if (a <= 0.0f || rect.width() <= 0.0f || rect.height() <= 0.0f) return;
  const glm::vec2 centre = rect.center(), half = rect.size() * 0.5f;
  const float pi = glm::pi<float>();
  const float start = (std::clamp(origin, 0, 3) == 0 ? -0.5f
                       : origin == 1                 ? 0.0f
                       : origin == 2                 ? 0.5f
                                                     : 1.0f) *
                      pi;
  const float sweep = a * glm::two_pi<float>();  // clockwise: angles decrease

  // Between two border points on the same edge the border is a straight line, so the start,
  // the end and the corners passed on the way are all the fan needs to be exact.
  const float cornerAngle = std::atan2(half.y, half.x);
  const std::array<float, 4> corners{cornerAngle, pi - cornerAngle, pi + cornerAngle,
                                     glm::two_pi<float>() - cornerAngle};
  fan.push_back(centre);
  fan.push_back(BorderPoint(centre, half, start));
  // Walk clockwise: for each corner, how far clockwise of the start it lies.
  std::array<float, 4> offsets{};
  for (size_t i = 0; i < 4; ++i) {
    float d = std::fmod(start - corners[i], glm::two_pi<float>());
    if (d < 0.0f) d += glm::two_pi<float>();
    offsets[i] = d;
  }
  std::sort(offsets.begin(), offsets.end());
  for (float d : offsets)
    if (d > 1e-6f && d < sweep - 1e-6f) fan.push_back(BorderPoint(centre, half, start - d));
  fan.push_back(BorderPoint(centre, half, start - sweep));
}

}  // namespace eng
