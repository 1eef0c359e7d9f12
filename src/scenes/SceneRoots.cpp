/*
 * Walks the root list of the given object's own scene and returns the first match; children of the
 * roots are not searched.
 */
#include "scenes/SceneRoots.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace scene_roots {

eng::GameObject* Named(const eng::GameObject& anyObjectOfTheScene, std::string_view name) {
  if (eng::Scene* scene = anyObjectOfTheScene.scene())
    for (eng::GameObject* root : scene->roots())
      if (root->name() == name) return root;
  // Also reached when the object belongs to no scene, so null does not tell the two cases apart.
  return nullptr;
}

eng::GameObject* Tagged(const eng::GameObject& anyObjectOfTheScene, std::string_view tag) {
  if (eng::Scene* scene = anyObjectOfTheScene.scene())
    for (eng::GameObject* root : scene->roots())
      if (root->CompareTag(tag)) return root;
  return nullptr;
}

}  // namespace scene_roots
