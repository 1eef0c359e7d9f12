/*
 * Each late update runs spheres from this object towards the target, marks the root objects they
 * meet and eases every tracked root towards its goal. The state between frames is in faded_: a
 * root enters at full alpha when first met, and leaves once it is clear and back at 1, or
 * destroyed.
 */
#include "fx/OccluderFade.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"

namespace {

constexpr size_t kRoomObjects = 32;  // faded at once, and colliders met by one sphere

}  // namespace

void OccluderFade::Awake() {
  faded_.reserve(kRoomObjects);
  hits_.reserve(kRoomObjects);
}

eng::GameObject* OccluderFade::RootOf(eng::GameObject& o) const {
  // The climb ends below the first parent on another layer, so props grouped under such a parent
  // fade separately.
  eng::GameObject* root = &o;
  while (root->parent() && root->parent()->layer() == o.layer()) root = root->parent();
  return root;
}

void OccluderFade::Apply(eng::GameObject& root, float fade) {
  root.ForEachComponentInChildren<eng::MeshRenderer>(
      [fade](eng::MeshRenderer& r) { r.fade = fade; }, true);
}

bool OccluderFade::isFaded(const eng::GameObject& o) const {
  for (const Faded& f : faded_)
    if (f.root.Get() == &o) return f.fade < 1.0f;
  return false;
}

void OccluderFade::LateUpdate() {
  // Marks are cleared even without a target, so whatever was faded then eases back.
  for (Faded& f : faded_) f.inTheWay = false;
  const eng::GameObject* player = target.Get();
  if (player && layers != 0) {
    const glm::vec3 from = transform().position();
    const glm::vec3 to = player->transform().position() + glm::vec3(0.0f, targetHeight, 0.0f);
    const glm::vec3 line = to - from;
    const float length = glm::length(line);
    // Spheres along the line of sight, stopping short of the player (what touches the player
    // is beside it, not in front of it).
    const float step = std::max(radius * 1.5f, 0.2f);
    // Spheres 1.5 radii apart overlap, leaving no gaps. With radius 0.7 and length 5 they sit at
    // 0.7, 1.75, 2.8 and 3.85; the next, 4.9, is past the limit of 4.
    for (float s = radius; length > 0.0f && s < length - 1.0f; s += step) {
      eng::Physics::OverlapSphere(from + line * (s / length), radius, hits_, layers,
                                  eng::QueryTriggers::Ignore);
      for (eng::Collider* c : hits_) {
        eng::GameObject* root = RootOf(c->gameObject());
        if (root->CompareTag(keepTag) || root == player) continue;
        // Several colliders or spheres can meet the same root; the search keeps it to one entry.
        auto it = std::find_if(faded_.begin(), faded_.end(),
                               [root](const Faded& f) { return f.root.Get() == root; });
        if (it == faded_.end()) {
          faded_.push_back({eng::Ref<eng::GameObject>(root), 1.0f, true});
        } else {
          it->inTheWay = true;
        }
      }
    }
  }
  const float step = fadeSpeed * eng::Time::deltaTime();
  for (Faded& f : faded_) {
    eng::GameObject* root = f.root.Get();
    if (!root) continue;
    const float want = f.inTheWay ? fadedAlpha : 1.0f;
    f.fade += std::clamp(want - f.fade, -step, step);
    Apply(*root, f.fade);
  }
  // A recovered root had alpha 1 applied in the loop above, so dropping its entry leaves nothing
  // dimmed.
  std::erase_if(faded_, [](const Faded& f) { return !f.root || (!f.inTheWay && f.fade >= 1.0f); });
}

void OccluderFade::OnDisable() {
  for (Faded& f : faded_)
    if (eng::GameObject* root = f.root.Get()) Apply(*root, 1.0f);
  faded_.clear();
}

ENG_NO_OPS(OccluderFade)
