/*
 * Awake snapshots each direct child's local pose and OnEnable writes it back, so Awake has to run
 * before any part moves.
 */
#include "platform/physics/RagdollPose.h"

#include "platform/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

void RagdollPose::Awake() {
  parts_.clear();
  for (Transform* child : transform().children())
    parts_.push_back({&child->gameObject(), child->localPosition, child->localRotation});
}

void RagdollPose::OnEnable() {
  for (const Part& p : parts_) {
    GameObject* o = p.object.Get();
    // A part whose Ref no longer resolves is skipped, so the rest still recover.
    if (!o) continue;
    o->transform().localPosition = p.position;
    o->transform().localRotation = p.rotation;
    if (auto* body = o->GetComponent<Rigidbody>()) {
      body->SetVelocity(glm::vec3(0.0f));
      body->SetAngularVelocity(glm::vec3(0.0f));
    }
  }
}

ENG_NO_OPS(RagdollPose)

}  // namespace eng
