#include "platform/render/UiSprites.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

namespace eng {

namespace {

constexpr int kSegments = 40;
constexpr float kTwoPi = 6.28318530718f;

glm::vec2 Dir(int i) {
  const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(kSegments);
  return {std::cos(a), std::sin(a)};
}

// Two rings of points, each with its own colour, joined into a strip of triangles.
void Band(std::vector<UiSprites::Vertex>& out, const glm::vec2* inner, glm::vec4 innerColor,
          const glm::vec2* outer, glm::vec4 outerColor) {
  for (int i = 0; i < kSegments; ++i) {
    const int j = (i + 1) % kSegments;
    out.push_back({inner[i], innerColor});
    out.push_back({outer[i], outerColor});
    out.push_back({outer[j], outerColor});
    out.push_back({inner[i], innerColor});
    out.push_back({outer[j], outerColor});
    out.push_back({inner[j], innerColor});
  }
}

// Where the ray from the centre along `d` leaves the rect.
glm::vec2 OnBorder(glm::vec2 centre, glm::vec2 half, glm::vec2 d) {
  const float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e9f;
  const float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e9f;
  return centre + d * std::min(tx, ty);
}

}  // namespace

bool UiSprites::Build(std::string_view sprite, const Rect& rect, glm::vec4 color,
                      std::vector<Vertex>& out) {
  const glm::vec2 centre = (rect.min + rect.max) * 0.5f;
  const glm::vec2 half = (rect.max - rect.min) * 0.5f;
  glm::vec2 a[kSegments], b[kSegments], c[kSegments];
  if (sprite == "circle") {
    for (int i = 0; i < kSegments; ++i) a[i] = centre, b[i] = centre + Dir(i) * half;
    Band(out, a, color, b, color);
    return true;
  }
  if (sprite == "ring") {
    const glm::vec4 clear(glm::vec3(color), 0.0f);
    for (int i = 0; i < kSegments; ++i) {
      a[i] = centre + Dir(i) * half * 0.74f;
      b[i] = centre + Dir(i) * half * 0.88f;
      c[i] = centre + Dir(i) * half;
    }
    Band(out, a, clear, b, color);
    Band(out, b, color, c, clear);
    return true;
  }
  if (sprite == "vignette") {
    // The red lives in the sprite; a white colour with some alpha shows it at that strength.
    const glm::vec4 edge = color * glm::vec4(0.85f, 0.02f, 0.02f, 1.0f);
    const glm::vec4 mid = color * glm::vec4(0.75f, 0.0f, 0.0f, 0.45f);
    const glm::vec4 clear = color * glm::vec4(0.7f, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < kSegments; ++i) {
      a[i] = centre + Dir(i) * half * 0.55f;
      b[i] = centre + Dir(i) * half * 0.95f;
      c[i] = OnBorder(centre, half, Dir(i));
    }
    Band(out, a, clear, b, mid);
    Band(out, b, mid, c, edge);
    return true;
  }
  return false;
}

void UiSprites::Stripes(const Rect& full, const Rect& filled, glm::vec4 color,
                        std::vector<Vertex>& out) {
  const float h = filled.height();
  if (!(h > 0.0f) || !(filled.width() > 0.0f)) return;
  const float period = std::max(full.height(), 1.0f);
  const float band = period * 0.45f;  // the stripe's width along the bar
  const float slant = period * 0.6f;  // how far its top leans right of its foot
  // Each stripe is a parallelogram; clipping it to the fill's sides leaves a convex polygon of
  // at most six points, drawn as a fan.
  const float first = full.min.x - slant - band;
  for (float x = first + std::floor((filled.min.x - first) / period) * period; x < filled.max.x;
       x += period) {
    const glm::vec2 quad[4] = {{x, filled.min.y},
                               {x + band, filled.min.y},
                               {x + band + slant, filled.max.y},
                               {x + slant, filled.max.y}};
    glm::vec2 a[8], b[8];
    int n = 0, m = 0;
    // Against the left side, then the right.
    for (int i = 0; i < 4; ++i) {
      const glm::vec2 p = quad[i], q = quad[(i + 1) % 4];
      const bool pin = p.x >= filled.min.x, qin = q.x >= filled.min.x;
      if (pin) a[n++] = p;
      if (pin != qin) a[n++] = p + (q - p) * ((filled.min.x - p.x) / (q.x - p.x));
    }
    for (int i = 0; i < n; ++i) {
      const glm::vec2 p = a[i], q = a[(i + 1) % n];
      const bool pin = p.x <= filled.max.x, qin = q.x <= filled.max.x;
      if (pin) b[m++] = p;
      if (pin != qin) b[m++] = p + (q - p) * ((filled.max.x - p.x) / (q.x - p.x));
    }
    for (int i = 2; i < m; ++i) {
      out.push_back({b[0], color});
      out.push_back({b[i - 1], color});
      out.push_back({b[i], color});
    }
  }
}

void UiSprites::RoundFan(const Rect& rect, std::vector<glm::vec2>& fan) {
  const glm::vec2 centre = (rect.min + rect.max) * 0.5f;
  const glm::vec2 half = (rect.max - rect.min) * 0.5f * kRoundFanInset;
  if (fan.size() < 3 || half.x <= 0.0f || half.y <= 0.0f) return;
  // The fan walks clockwise from its first border point to its last; redraw that sweep as an
  // arc of short chords. Pulling only the rect-corner points onto the ellipse would leave long
  // chords, and a corner of the square fan poking out past a round button's rim.
  auto angleOf = [&](glm::vec2 p) {
    const glm::vec2 d = (p - centre) / half;
    return std::atan2(d.y, d.x);
  };
  const float start = angleOf(fan[1]);
  const float turn = glm::two_pi<float>();
  float sweep = std::fmod(start - angleOf(fan.back()), turn);
  if (sweep < 0.0f) sweep += turn;
  // A full fan ends where it starts, past every corner: its sweep is a whole turn.
  if (sweep < 1e-4f) {
    if (fan.size() <= 3) return;
    sweep = turn;
  }
  const int steps = std::max(1, static_cast<int>(std::ceil(sweep / glm::radians(6.0f))));
  fan.resize(static_cast<size_t>(steps) + 2);
  fan[0] = centre;
  for (int i = 0; i <= steps; ++i) {
    const float a = start - sweep * static_cast<float>(i) / static_cast<float>(steps);
    fan[static_cast<size_t>(i) + 1] = centre + glm::vec2(std::cos(a), std::sin(a)) * half;
  }
}

}  // namespace eng
