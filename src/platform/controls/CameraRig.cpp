/*
 * Each late update runs one chain in Place: it eases the pivot towards the target, asks Solve for
 * a goal while a subject is framed, and eases the current framing towards that goal. It then
 * shortens the boom for obstacles and keep-out bodies, places the camera, aims it and adds the
 * shake. Frame and ClearFrame only store what the next Place reads, so calling them moves nothing
 * by themselves. Start runs the same chain with snapping on, which also clears the easing
 * velocities it uses.
 */
#include "platform/controls/CameraRig.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/controls/Smoothing.h"
#include "platform/input/Screen.h"
#include "platform/physics/Physics.h"

namespace eng {
namespace {

// The loop in Solve also tries step 0, so up to nine candidates are measured per frame.
constexpr int kFrameSteps = 8;              // pull-back steps tried between the start and the most
constexpr float kFramePointSmooth = 0.25f;  // s for the framed point to glide to a new subject
constexpr float kMaxPitch = 1.35f;          // radians the view may tilt up or down

// Rotated by the target's whole rotation, so a pitched target swings the camera up or down too.
// Unrotated, distance 5 and height 0.6 give (0, 0.6, -5).
glm::vec3 Offset(const GameObject& target, float distance, float height) {
  return target.transform().rotation() * glm::vec3(0.0f, height, -distance);
}

// Radians, 0 along +z and growing towards +x, so (1, 0, 0) gives a quarter turn. Place builds its
// look direction with the same convention.
float Yaw(const glm::vec3& v) {
  return std::atan2(v.x, v.z);
}

float Elevation(const glm::vec3& v) {
  return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z));
}

// The difference of two yaws can reach a full turn either way; this brings it back to half a turn
// at most, so 350 degrees becomes -10.
float WrapRadians(float a) {
  return glm::radians(Smoothing::DeltaAngle(0.0f, glm::degrees(a)));
}

void Ease(float& value, float goal, float& velocity, float smoothTime, float dt, bool snap) {
  if (snap) {
    value = goal;
    velocity = 0.0f;
    return;
  }
  value = Smoothing::SmoothDamp(value, goal, velocity, smoothTime, dt);
}

}  // namespace

void CameraRig::Start() {
  Place(0.0f, true);
}

void CameraRig::LateUpdate() {
  Place(Time::deltaTime(), false);
}

void CameraRig::Frame(const glm::vec3& point, float pointRadius, float size) {
  // If the previous framing is still easing out, framePoint_ keeps its old place and glides from
  // there to the new subject.
  if (!framing_) {
    // A new framing starts from where the view already looks, so nothing jumps.
    if (now_.back == 0.0f && now_.up == 0.0f) framePoint_ = point;
    framePointVelocity_ = glm::vec3(0.0f);
  }
  framing_ = true;
  frameGoal_ = point;
  frameRadius_ = std::max(pointRadius, 0.0f);
  frameSize_ = std::max(size, 0.0f);
}

void CameraRig::ClearFrame() {
  // Only the flag changes: Place then aims for an all-zero Framing and eases the extra distance,
  // height, tilt and turn away.
  framing_ = false;
}

glm::vec3 CameraRig::DesiredPosition() const {
  if (!target) return transform().position();
  return target->transform().position() +
         Offset(*target, distance * distanceScale, height * distanceScale);
}

// Tries growing pull-backs and returns the first whose view holds the target's top and bottom and
// the subject inside the margins, or the last one tried if none does. Candidate eyes ignore
// obstacles, because Place shortens the boom afterwards. Needs a live target.
CameraRig::Framing CameraRig::Solve(const glm::vec3& pivot, float baseDistance,
                                    float baseHeight) const {
  const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const float tanV = std::tan(fov * 0.5f);
  const float tanH = tanV * (h > 0.0f ? w / h : 1.0f);
  // The limits are angles from the view's centre line. With a 60 degree lens and a top margin of
  // 0.17, atan(0.66 * tan 30) leaves about 20.9 degrees above the centre.
  const float topLimit = std::atan((1.0f - 2.0f * frameTopMargin) * tanV);
  const float bottomLimit = std::atan((1.0f - 2.0f * frameBottomMargin) * tanV);
  const float sideLimit = std::atan((1.0f - 2.0f * frameSideMargin) * tanH);
  const float maxTurn = glm::radians(frameMaxTurn);

  struct Point {
    glm::vec3 at;
    float radius;
  };
  const Point points[] = {{pivot + glm::vec3(0.0f, targetAbove, 0.0f), 0.3f},
                          {pivot - glm::vec3(0.0f, targetBelow, 0.0f), 0.3f},
                          {framePoint_, frameRadius_}};
  // A subject of size 10 starts 4.5 m back and 2.5 m up with the default settings; each step then
  // adds 1.1875 m back and half of that up, ending at 14 m and 7.25 m.
  const float back0 = std::min(frameSize_ * framePullBack, frameMaxExtra);
  const float up0 = frameSize_ * frameRise;
  Framing best;
  for (int k = 0; k <= kFrameSteps; ++k) {
    const float more = (frameMaxExtra - back0) * static_cast<float>(k) / kFrameSteps;
    const Framing f{back0 + more, up0 + more * 0.5f, 0.0f, 0.0f};
    const glm::vec3 eye = pivot + Offset(*target, baseDistance + f.back, baseHeight + f.up);
    const glm::vec3 look = pivot - eye;
    const float baseYaw = Yaw(look), basePitch = Elevation(look);
    // Start values lie beyond any real angle in radians, so the first measured point replaces
    // them.
    float top = -10.0f, bottom = 10.0f, left = 10.0f, right = -10.0f;
    float subjectTurn = 0.0f;
    for (const Point& p : points) {
      const glm::vec3 v = p.at - eye;
      const float d = glm::length(v);
      if (d < 1e-3f) continue;
      // Half the angle the sphere covers: radius 0.5 at 5 m is about 5.7 degrees. The cap at 1
      // keeps asin defined when the eye is inside the sphere.
      const float spread = std::asin(std::min(1.0f, p.radius / d));
      const float turn = WrapRadians(Yaw(v) - baseYaw), rise = Elevation(v);
      top = std::max(top, rise + spread);
      bottom = std::min(bottom, rise - spread);
      left = std::min(left, turn - spread);
      right = std::max(right, turn + spread);
      subjectTurn = turn;  // the last point is the subject
    }
    // The range of tilts that keeps both ends in view: below pitchLow the top point crosses the
    // top margin, above pitchHigh the bottom point crosses the lower one. With top at 10 degrees,
    // bottom at -20 and limits of 20.9 and 27.5, the range is -10.9 to 7.5. An empty range means
    // the view is too close.
    const float pitchLow = top - topLimit, pitchHigh = bottom + bottomLimit;
    const float yawLow = right - sideLimit, yawHigh = left + sideLimit;
    const bool fitsUpright = pitchLow <= pitchHigh;
    // A subject the player has turned well away from is theirs to look for: the view turns
    // towards it only as far as frameMaxTurn and the camera does not pull back for it.
    const bool lookedAway = std::fabs(subjectTurn) > maxTurn + sideLimit;
    const bool fitsAcross =
        lookedAway || (yawLow <= yawHigh && yawLow <= maxTurn && yawHigh >= -maxTurn);
    // Keeps the plain look-at tilt when it already fits and otherwise moves it no further than
    // needed; with no fit, the overflow is shared between top and bottom.
    const float pitch =
        fitsUpright ? std::clamp(basePitch, pitchLow, pitchHigh) : 0.5f * (pitchLow + pitchHigh);
    const float yaw = yawLow <= yawHigh
                          ? std::clamp(0.0f, std::max(yawLow, -maxTurn), std::min(yawHigh, maxTurn))
                          : std::clamp(0.5f * (yawLow + yawHigh), -maxTurn, maxTurn);
    // Tilt is stored relative to the look at the pivot, since Place adds it to the look from the
    // eye it really uses.
    best = {f.back, f.up, glm::degrees(std::clamp(pitch, -kMaxPitch, kMaxPitch) - basePitch),
            glm::degrees(yaw)};
    if (fitsUpright && fitsAcross) break;
  }
  return best;
}

// Returns how far a ray from `from` may run before it enters a keep-out cylinder, solving for the
// crossing seen from above. A body of radius 1 with collisionRadius 0.3, 3 m away and straight
// ahead on a level ray, gives a = 1, b = -6, c = 7.31 and so s = 1.7, which is 3 - 1.3.
float CameraRig::KeepOutLimit(const glm::vec3& from, const glm::vec3& direction,
                              float length) const {
  float limit = length;
  for (const KeepOut& k : keepOuts) {
    const float r = k.radius + collisionRadius;
    const glm::vec2 o(from.x - k.base.x, from.z - k.base.z), d(direction.x, direction.z);
    const float a = glm::dot(d, d), b = 2.0f * glm::dot(o, d), c = glm::dot(o, o) - r * r;
    // A target standing inside the body (it cannot) or a ray straight up never enters it.
    if (c <= 0.0f || a < 1e-8f) continue;
    const float disc = b * b - 4.0f * a * c;
    if (disc < 0.0f) continue;
    const float s = (-b - std::sqrt(disc)) / (2.0f * a);
    if (s < 0.0f || s >= limit) continue;
    const float y = from.y + direction.y * s;
    if (y < k.base.y - collisionRadius || y > k.base.y + k.height + collisionRadius) continue;
    limit = s;
  }
  // The minimum distance wins over a body that is closer, but never exceeds the length asked for.
  return std::max(std::min(minDistance, length), limit);
}

void CameraRig::Place(float dt, bool snap) {
  if (!target) return;
  const glm::vec3 goal = target->transform().position();
  if (snap || followSmoothTime <= 0.0f) {
    pivot_ = goal;
    pivotVelocity_ = glm::vec3(0.0f);
  } else {
    for (int i = 0; i < 3; ++i)
      pivot_[i] =
          Smoothing::SmoothDamp(pivot_[i], goal[i], pivotVelocity_[i], followSmoothTime, dt);
  }

  // The player's distance scale applies to the base boom only; the framing's extra metres are
  // added unscaled.
  const float baseDistance = distance * distanceScale, baseHeight = height * distanceScale;
  Framing want;
  if (framing_) {
    for (int i = 0; i < 3; ++i) {
      if (snap)
        framePoint_[i] = frameGoal_[i];
      else
        framePoint_[i] = Smoothing::SmoothDamp(framePoint_[i], frameGoal_[i],
                                               framePointVelocity_[i], kFramePointSmooth, dt);
    }
    want = Solve(pivot_, baseDistance, baseHeight);
  }
  // These run without a framing too, with `want` all zero, which is how a cleared one fades out.
  Ease(now_.back, want.back, velocity_.back, frameSmoothTime, dt, snap);
  Ease(now_.up, want.up, velocity_.up, frameSmoothTime, dt, snap);
  Ease(now_.pitch, want.pitch, velocity_.pitch, frameSmoothTime, dt, snap);
  Ease(now_.yaw, want.yaw, velocity_.yaw, frameSmoothTime, dt, snap);

  const glm::vec3 offset = Offset(*target, baseDistance + now_.back, baseHeight + now_.up);
  const float full = glm::length(offset);
  // A zero offset has no direction to divide out, so the camera sits on the pivot and keeps its
  // rotation.
  if (full <= 0.0f) {
    transform().SetPosition(pivot_);
    return;
  }
  const glm::vec3 direction = offset / full;
  float allowed = full;
  RaycastHit hit;
  if (Physics::SphereCast(pivot_, collisionRadius, direction, hit, full, obstacleLayers,
                          QueryTriggers::Ignore))
    allowed = std::max(std::min(minDistance, full), hit.distance);
  allowed = std::min(allowed, KeepOutLimit(pivot_, direction, full));

  // In at once (the view must never sit inside a rock), out gently (no pumping at edges).
  if (snap || allowed <= distance_) {
    // Clearing the velocity makes the next ease outwards start from rest.
    distance_ = allowed;
    distanceVelocity_ = 0.0f;
  } else {
    distance_ = Smoothing::SmoothDamp(distance_, allowed, distanceVelocity_, returnSmoothTime, dt);
  }

  const glm::vec3 eye = pivot_ + direction * distance_;
  transform().SetPosition(eye);
  const glm::vec3 look = pivot_ - eye;
  if (glm::length(look) > 1e-4f) {
    if (now_.pitch == 0.0f && now_.yaw == 0.0f) {
      // The offset lies in the target's vertical plane, so looking back at the pivot keeps the
      // target's yaw: the stick's "forward" (the camera's yaw) is the target's.
      transform().LookAt(pivot_);
    } else {
      // The framing's turn and tilt are in degrees, the look angles in radians. The clamp keeps
      // the view short of straight up or down, where yaw loses its meaning.
      const float yaw = Yaw(look) + glm::radians(now_.yaw);
      const float pitch =
          std::clamp(Elevation(look) + glm::radians(now_.pitch), -kMaxPitch, kMaxPitch);
      transform().LookAt(eye + glm::vec3(std::cos(pitch) * std::sin(yaw), std::sin(pitch),
                                         std::cos(pitch) * std::cos(yaw)));
    }
  }
  // After the look: the view jolts about its framing instead of swinging to look back.
  if (shake != glm::vec3(0.0f))
    transform().SetPosition(transform().position() + transform().rotation() * shake);
}

ENG_NO_OPS(CameraRig)

}  // namespace eng
