// Puts a ragdoll's parts back in the pose it was built in whenever the ragdoll is shown again,
// at rest, so every death falls from standing rather than from the heap the last one left.
// Sits on the ragdoll's root; its parts are the root's direct children.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {

class GameObject;

class RagdollPose final : public Behaviour {
  ENG_COMPONENT(RagdollPose)
 public:
  // Records the parts' local poses as built.
  void Awake() override;
  // Restores them and stops the parts. The root's behaviours are enabled before its children's,
  // so the parts' bodies enter the world already in the rest pose.
  void OnEnable() override;

 private:
  struct Part {
    Ref<GameObject> object;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  std::vector<Part> parts_;
};

}  // namespace eng
