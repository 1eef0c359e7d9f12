/*
 * Returns objects that have dropped below fallLimit to the closest start point. Each LateUpdate
 * runs Check on the active watched objects and then on the spawner's active pooled enemies; hidden
 * ones are left until they are active again.
 */
#include "play/WorldFallGuard.h"

#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "platform/Log.h"
#include "play/Spwaningobject.h"

void WorldFallGuard::LateUpdate() {
  for (const auto& ref : watched)
    if (eng::GameObject* o = ref.Get(); o && o->activeInHierarchy()) Check(*o);
  if (Spwaningobject* s = spawner.Get())
    for (const auto& ref : s->pool())
      if (eng::GameObject* o = ref.Get(); o && o->activeInHierarchy()) Check(*o);
}

void WorldFallGuard::Check(eng::GameObject& object) {
  const glm::vec3 at = object.transform().position();
  if (at.y >= fallLimit) return;
  eng::GameObject* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const auto& ref : startPoints) {
    eng::GameObject* p = ref.Get();
    if (!p) continue;
    const glm::vec3 d = p->transform().position() - at;
    // Squared ground distance, since only the order matters: 3 across and 4 along gives 25. Height
    // is left out so that it cannot sway the choice.
    const float flat = d.x * d.x + d.z * d.z;
    if (flat < best) best = flat, nearest = p;
  }
  // Without a usable start point the object stays where it is and no rescue is counted.
  if (!nearest) return;
  // A few metres up, so a character controller settles onto the ground instead of starting
  // inside it.
  object.transform().SetPosition(nearest->transform().position() + glm::vec3(0, 1.0f, 0));
  ++rescues_;
  eng::Log::Warning("WorldFallGuard: '" + object.Path() + "' fell below the world; put back at '" +
                    nearest->Path() + "'");
}

const eng::OpTable& WorldFallGuard::Ops() const {
  static const eng::OpTable table{eng::Op<&WorldFallGuard::rescues>("rescues")};
  return table;
}
