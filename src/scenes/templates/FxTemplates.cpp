/*
 * Registers the ground-crack effect under the first name in kFxTemplateNames. The closure captures
 * nothing and builds a fresh root with six flat slabs at a call.
 */
#include "scenes/templates/FxTemplates.h"

#include "fx/effectsReuse.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"

void RegisterFxTemplates(eng::Engine& engine) {
  // Ground cracks: dark slabs splayed around the impact point, switched off 5 s after a spawn.
  engine.RegisterTemplate(kFxTemplateNames[0], []() -> eng::GameObject& {
    auto& root = eng::GameObject::Create("Cracks");
    root.AddComponent<effectsReuse>();
    const glm::vec4 dark(0.16f, 0.12f, 0.10f, 1.0f);
    for (int i = 0; i < 6; ++i) {
      auto& shard = eng::GameObject::Create("Shard", &root);
      // Six slabs 60 degrees apart cover the full circle, at yaws from 17 to 317 degrees.
      const float yaw = 60.0f * static_cast<float>(i) + 17.0f;
      shard.transform().SetLocalEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
      // The offset is turned with the slab, so it points outwards: centred 0.9 out and 1.6 long,
      // it runs from 0.1 to 1.7 from the centre. The 0.02 lift is half its thickness, so it rests
      // on the ground.
      shard.transform().localPosition =
          shard.transform().localRotation * glm::vec3(0.0f, 0.02f, 0.9f);
      auto& r = shard.AddComponent<eng::MeshRenderer>();
      r.mesh = eng::Meshes::Box(glm::vec3(0.18f, 0.04f, 1.6f));
      r.color = dark;
      r.material = eng::MaterialKind::Unlit;
    }
    return root;
  });
}
