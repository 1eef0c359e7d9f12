#include "scenes/templates/AttackCues.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/ext/scalar_constants.hpp>
#include <glm/trigonometric.hpp>

#include "enemies/AttackTelegraph.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ai/NpcAi.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/templates/EnemyContent.h"

namespace {

using eng::GameObject;
using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr float kLift = 0.06f;      // metres over the ground, clear of it at any slope the AI walks
constexpr float kRimWidth = 0.06f;  // share of the radius the bright edge takes
constexpr vec4 kZone{1.0f, 0.22f, 0.06f, 0.22f};
constexpr vec4 kRim{1.0f, 0.45f, 0.1f, 0.85f};
constexpr vec4 kFill{1.0f, 0.18f, 0.04f, 0.42f};

// A flat band facing +Y from radius `inner` to 1 over `degrees` centred on +Z (inner 0: a
// filled sector). Shared per shape: every enemy's markers of one angle draw in one batch.
std::shared_ptr<const eng::Mesh> Band(float degrees, float inner) {
  static std::map<std::pair<int, int>, std::shared_ptr<const eng::Mesh>> cache;
  const auto key = std::make_pair(static_cast<int>(std::lround(degrees * 10.0f)),
                                  static_cast<int>(std::lround(inner * 1000.0f)));
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  const float span = glm::radians(std::min(degrees, 360.0f));
  const int segments = std::max(3, static_cast<int>(std::ceil(degrees / 6.0f)));
  std::vector<vec3> positions, normals;
  std::vector<vec2> uvs;
  std::vector<uint32_t> indices;
  for (int i = 0; i <= segments; ++i) {
    const float a = -span * 0.5f + span * static_cast<float>(i) / static_cast<float>(segments);
    const vec3 dir(std::sin(a), 0.0f, std::cos(a));
    for (float r : {inner, 1.0f}) {
      positions.push_back(dir * r);
      normals.emplace_back(0, 1, 0);
      uvs.emplace_back(static_cast<float>(i) / static_cast<float>(segments), r);
    }
  }
  // cross(outer i, outer i + 1) points up, so inner i, outer i, outer i + 1, inner i + 1 runs
  // counter-clockwise about +Y.
  for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
    const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
    indices.insert(indices.end(), {a, b, d, a, d, c});
  }
  auto mesh = std::make_shared<const eng::Mesh>(std::move(positions), std::move(normals),
                                                std::move(uvs), std::move(indices));
  cache.emplace(key, mesh);
  return mesh;
}

// Layers stack a centimetre apart: blended surfaces at one depth would flicker.
GameObject& Layer(std::string_view name, GameObject& parent, float degrees, float inner, vec4 color,
                  float height) {
  auto& o = GameObject::Create(name, &parent);
  o.transform().localPosition = vec3(0.0f, height, 0.0f);
  auto& r = o.AddComponent<eng::MeshRenderer>();
  r.mesh = Band(degrees, inner);
  r.color = color;
  r.material = eng::MaterialKind::Emissive;
  r.castShadows = false;
  return o;
}

}  // namespace

void AddAttackCues(GameObject& animated, eng::NpcAi& ai, const EnemyKind& kind) {
  auto& telegraph = animated.AddComponent<AttackTelegraph>();
  telegraph.ai = &ai;
  for (size_t i = 0; i < kind.attacks.size(); ++i) {
    const EnemyAttack& a = kind.attacks[i];
    AttackTelegraph::Cue cue;
    cue.attack = a.state;
    auto& marker = GameObject::Create("Telegraph" + a.state, &animated);
    marker.transform().localPosition = vec3(0.0f, kLift, 0.0f);
    marker.transform().localScale = vec3(a.hitRange, 1.0f, a.hitRange);
    Layer("Zone", marker, a.hitAngle, 0.0f, kZone, 0.0f);
    Layer("Rim", marker, a.hitAngle, 1.0f - kRimWidth, kRim, 0.02f);
    // Its own pivot, so the fill grows from the enemy outwards without stretching the rest.
    cue.fill = &Layer("Fill", marker, a.hitAngle, 0.0f, kFill, 0.01f);
    marker.SetActive(false);
    cue.marker = &marker;
    for (const std::string& path : a.glow) {
      GameObject* part = animated.FindChild(path);
      if (!part) {
        eng::Log::Warning("Enemy '" + kind.name + "': attack '" + a.state + "' has no part '" +
                          path + "' to glow");
        continue;
      }
      std::vector<eng::MeshRenderer*> renderers;
      part->GetComponentsInChildren<eng::MeshRenderer>(renderers);
      for (eng::MeshRenderer* r : renderers) cue.glow.emplace_back(r);
    }
    telegraph.cues.push_back(std::move(cue));
  }
  const eng::Ref<AttackTelegraph> ref(&telegraph);
  ai.onWindUp.AddListener([ref](size_t attack, double hitAt) {
    if (AttackTelegraph* t = ref.Get()) t->WindUp(attack, hitAt);
  });
  ai.onDeath.AddListener([ref] {
    if (AttackTelegraph* t = ref.Get()) t->Cancel();
  });
}
