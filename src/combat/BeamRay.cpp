/*
 * Casts from the object along its forward, then stretches the ray and places its end marker to
 * match the distance found. Colliders without the enemy tag do not shorten the beam.
 */
#include "combat/BeamRay.h"

#include "combat/attacks.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {

// Other colliders the ray looks past before it gives up on finding an enemy.
constexpr int kMaxPassThrough = 4;
// Keeps the next cast from starting on the surface just hit.
constexpr float kStepPast = 0.05f;  // metres beyond a passed collider's surface

}  // namespace

void BeamRay::OnEnable() {
  Aim();
}

void BeamRay::LateUpdate() {
  Aim();
}

void BeamRay::Aim() {
  const glm::vec3 dir = transform().forward();
  const float reach = baseReach * attacks::laserlenght;
  glm::vec3 from = transform().position();
  float travelled = 0.0f;
  length_ = reach;
  for (int i = 0; i <= kMaxPassThrough && travelled < reach; ++i) {
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(from, dir, reach - travelled, hit, layerMask)) break;
    if (hit.collider && hit.collider->gameObject().CompareTag("EnemyAi")) {
      length_ = travelled + hit.distance;
      break;
    }
    // Counts from the mouth: after a wall at 3 m the next cast starts at 3.05, so an enemy 2 m
    // further on gives a length of 5.05.
    travelled += hit.distance + kStepPast;
    from = hit.point + dir * kStepPast;
  }
  if (eng::GameObject* r = ray.Get()) {
    r->transform().localScale.z = length_;
    r->transform().localPosition = glm::vec3(0.0f);
  }
  if (eng::GameObject* end = impact.Get())
    end->transform().localPosition = glm::vec3(0.0f, 0.0f, length_);
}

ENG_NO_OPS(BeamRay)
