/*
 * Turns the monster toward an enemy in front of it when an attack starts. Begin asks Pick for the
 * enemy and records it with the time the turn may take; Update then spends that time frame by
 * frame, following the enemy as it moves. A left_ above zero marks a turn as running.
 */
#include "combat/AimAssist.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "combat/FightTarget.h"
#include "combat/TargetLock.h"
#include "core/Constants.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ai/NpcAi.h"
#include "platform/physics/CharacterController.h"

namespace {

bool Live(const eng::NpcAi& ai) {
  return ai.isActiveAndEnabled() && !ai.isDead() && !ai.gameObject().destroyPending();
}

float BodyRadius(const eng::GameObject& o) {
  if (const FightTarget* f = FightTarget::Of(o)) return f->radius;
  if (const auto* c = o.GetComponent<eng::CharacterController>()) return c->radius;
  return 0.5f;
}

// Measured from +z toward +x, which matches a rotation about the y axis, so Update can pass the
// result straight to angleAxis.
float Yaw(const glm::vec3& v) {
  return std::atan2(v.x, v.z);
}

// Signed shortest turn from `from` to `to`, radians in [-pi, pi).
float Delta(float from, float to) {
  // In degrees, from 170 to -170: -340 + 180 is -160, fmod keeps the sign, adding 360 gives 200,
  // and less 180 that is a turn of 20.
  float d = std::fmod(to - from + glm::pi<float>(), glm::two_pi<float>());
  if (d < 0.0f) d += glm::two_pi<float>();
  return d - glm::pi<float>();
}

// How far off the facing and how far away, when the enemy counts at all.
bool Inside(const glm::vec3& from, const glm::vec3& forward, float reach, float cone,
            const eng::GameObject& enemy, float* distance) {
  glm::vec3 to = enemy.transform().position() - from;
  to.y = 0.0f;
  const float d = glm::length(to);
  if (d - BodyRadius(enemy) > reach) return false;
  // An enemy on the same spot has no direction to compare, so it passes without the cone test.
  if (d > 1e-4f) {
    const float off = std::fabs(Delta(Yaw(forward), Yaw(to)));
    if (off > glm::radians(cone)) return false;
  }
  *distance = d;
  return true;
}

}  // namespace

eng::GameObject* AimAssist::Pick(const glm::vec3& from, const glm::vec3& forward, float reach,
                                 float coneDegrees, eng::GameObject* locked) {
  float d = 0.0f;
  if (locked)
    if (const auto* ai = locked->GetComponent<eng::NpcAi>();
        ai && Live(*ai) && Inside(from, forward, reach, coneDegrees, *locked, &d))
      return locked;
  eng::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const eng::NpcAi* ai : eng::NpcAi::Crowd()) {
    if (!Live(*ai)) continue;
    if (Inside(from, forward, reach, coneDegrees, ai->gameObject(), &d) && d < bestDistance) {
      bestDistance = d;
      best = &ai->gameObject();
    }
  }
  return best;
}

bool AimAssist::Begin(Attack attack) {
  // Cleared first, so a new attack ends an earlier turn even when it returns false.
  target_ = nullptr;
  left_ = 0.0f;
  if (!Constants::AimAssist()) return false;
  glm::vec3 forward = transform().forward();
  forward.y = 0.0f;
  eng::GameObject* locked = TargetLock::Current();
  eng::GameObject* pick = Pick(transform().position(), forward, reach[static_cast<size_t>(attack)],
                               coneDegrees, locked);
  if (!pick || pick == locked) return false;
  target_ = pick;
  // With a turnSeconds of 0 and no floor, Update would take the turn for finished and never make
  // it.
  left_ = std::max(turnSeconds, 1e-3f);
  return true;
}

void AimAssist::Update() {
  if (left_ <= 0.0f) return;
  eng::GameObject* t = target_.Get();
  const float dt = eng::Time::deltaTime();
  // A frame without time keeps the turn waiting; a vanished target ends it.
  if (!t || !(dt > 0.0f)) {
    if (!t) left_ = 0.0f;
    return;
  }
  glm::vec3 to = t->transform().position() - transform().position();
  to.y = 0.0f;
  if (glm::length(to) < 1e-3f) {
    left_ = 0.0f;
    return;
  }
  const glm::vec3 forward = transform().forward();
  const float have = Yaw(forward);
  // The share of what is left that this frame's time is of the turn's time left: an even turn
  // that ends on time, whatever the frame rate.
  const float share = std::min(1.0f, dt / left_);
  // With 0.12 s left and frames of 0.04 s the shares are 1/3, 1/2 and 1, so 30 degrees close in
  // steps of 10.
  const float yaw = have + Delta(have, Yaw(to)) * share;
  transform().SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
  left_ -= dt;
}

ENG_NO_OPS(AimAssist)
