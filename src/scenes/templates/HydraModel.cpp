// The hydra: a squat, four-legged serpent body with a spined back and a heavy tail, and three
// necks, each ending in a horned head whose mouth breathes one of the flames.
#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/render/Meshes.h"
#include "scenes/templates/EnemyModels.h"
#include "scenes/templates/ModelKit.h"

namespace {

using namespace model;
using eng::Meshes;

// `at` is the hip, and the parts below are placed relative to it. The claw tips lie 1.9 under the
// hip, so hips at y = 1.9 put them on the ground.
void Leg(GameObject& m, const char* name, vec3 at, vec4 skin, vec4 claw) {
  auto& leg = Pivot(name, m, at);
  Bone("Thigh", leg, vec3(0), vec3(0, -1.0f, 0.1f), 0.62f, skin);
  Bone("Shin", leg, vec3(0, -1.0f, 0.1f), vec3(0, -1.6f, 0.2f), 0.48f, skin);
  Ball("Foot", leg, vec3(0.6f, 0.32f, 0.8f), skin, vec3(0, -1.7f, 0.4f));
  // Three claws, Claw0 to Claw2, fan out: their tips are 0.3 apart while their roots are 0.25
  // apart.
  for (int i = -1; i <= 1; ++i)
    Spike("Claw" + std::to_string(i + 1), leg, vec3(0.25f * i, -1.75f, 0.9f),
          vec3(0.3f * i, -1.9f, 1.35f), 0.11f, claw);
}

// `index` only names the flame. The pivot must stay "Head" and the flame "Flame" plus the index,
// since enemy_parts::kHydraFlame finds them by path, as in "Model/Neck2/Upper/Head/Flame2".
void Head(GameObject& upper, vec3 at, int index, const EnemyKind& k) {
  auto& head = Pivot("Head", upper, at);
  const vec4 teeth(0.95f, 0.92f, 0.85f, 1);
  Ball("Skull", head, vec3(0.75f, 0.62f, 0.85f), k.body, vec3(0, 0.1f, 0.05f));
  Block("Snout", head, vec3(0.9f, 0.42f, 1.1f), k.body, vec3(0, 0.0f, 0.85f));
  Block("Brow", head, vec3(1.0f, 0.2f, 0.5f), Shade(k.body, 0.75f), vec3(0, 0.38f, 0.45f),
        vec3(-12, 0, 0));
  for (float side : {-1.0f, 1.0f}) {
    Spike(side < 0 ? "HornL" : "HornR", head, vec3(0.32f * side, 0.45f, -0.05f),
          vec3(0.7f * side, 1.1f, -0.85f), 0.17f, k.accent);
    Spike(side < 0 ? "ToothL" : "ToothR", head, vec3(0.32f * side, -0.18f, 1.25f),
          vec3(0.32f * side, -0.42f, 1.25f), 0.07f, teeth);
  }
  Eyes(head, vec3(0.36f, 0.3f, 0.62f), 0.13f, k.eyes);
  // The mandible and tongue hang from their own pivot at the hinge, so turning "Jaw" opens the
  // mouth without moving the skull.
  auto& jaw = Pivot("Jaw", head, vec3(0, -0.25f, 0.25f));
  Block("Mandible", jaw, vec3(0.8f, 0.2f, 1.15f), k.belly, vec3(0, -0.05f, 0.62f));
  Block("Tongue", jaw, vec3(0.3f, 0.06f, 0.8f), vec4(0.75f, 0.2f, 0.3f, 1), vec3(0, 0.06f, 0.6f));
  Flame("Flame" + std::to_string(index), head, vec3(0, -0.15f, 1.45f), vec3(6, 0, 0), 8.0f,
        k.effect);
}

// `lower` is measured from the neck's base and `upperTip` from the end of `lower`. For neck 2, the
// base (0, 3.7, 1.6) plus (0, 2.2, 0.6) and (0, 1.6, 1.0) puts the head at (0, 7.5, 3.2).
void Neck(GameObject& m, int index, vec3 at, vec3 lower, vec3 upperTip, const EnemyKind& k) {
  auto& neck = Pivot("Neck" + std::to_string(index), m, at);
  Bone("Lower", neck, vec3(0), lower, 0.58f, k.body);
  Bone("Throat", neck, vec3(0, 0, 0.22f), lower + vec3(0, 0, 0.2f), 0.42f, k.belly);
  Spike("Spine", neck, lower * 0.5f - vec3(0, 0, 0.45f), lower * 0.5f + vec3(0, 0.35f, -1.05f),
        0.2f, k.accent);
  // The second pivot sits where the lower bone ends, so the upper half and the head bend there and
  // still follow the neck's base.
  auto& upper = Pivot("Upper", neck, lower);
  Bone("Mesh", upper, vec3(0), upperTip, 0.46f, k.body);
  Spike("Spine", upper, upperTip * 0.5f - vec3(0, 0, 0.35f), upperTip * 0.5f + vec3(0, 0.3f, -0.9f),
        0.16f, k.accent);
  Head(upper, upperTip, index, k);
}

}  // namespace

// The capsule, 5.5 high, covers the body but not the raised heads. The middle head's horns reach
// 7.5 + 1.1 = 8.6, so the bar at 8.9 just clears them.
GameObject& BuildHydra(const EnemyBuild& b) {
  const EnemyKind& k = b.kind;
  auto& root = EnemyRoot(b, k.name, nullptr, "EnemyAi", 2.3f, 5.5f, 8.9f, 4.0f);
  auto& m = Pivot("Model", root, vec3(0));

  Ball("Body", m, vec3(2.2f, 1.7f, 2.8f), k.body, vec3(0, 2.3f, -0.6f));
  Ball("Belly", m, vec3(1.85f, 1.35f, 2.4f), k.belly, vec3(0, 1.95f, -0.2f));
  Ball("Shoulders", m, vec3(1.9f, 1.2f, 1.2f), k.body, vec3(0, 3.0f, 1.0f));
  for (int i = 0; i < 6; ++i) {
    const float z = 1.2f - 0.72f * static_cast<float>(i);
    // The spikes follow the body's ellipsoid, with its centre at y 2.3 and z -0.6 and radii of 1.7
    // and 2.8. `u` is the distance along it as a fraction of the radius: the first spike, at z =
    // 1.2, has u = 0.64 and y = 3.6. A change to "Body" needs the same change here.
    const float u = (z + 0.6f) / 2.8f;
    // The max keeps the root real if a spike is moved beyond the body's end; it would then sit at
    // the centre's height.
    const float y = 2.3f + 1.7f * std::sqrt(std::max(0.0f, 1.0f - u * u));
    const float h = 0.9f - 0.08f * static_cast<float>(i);
    // The base is sunk 0.25 into the back, so no gap shows under the cone.
    Spike("BackSpike" + std::to_string(i), m, vec3(0, y - 0.25f, z), vec3(0, y + h, z - 0.45f),
          0.3f, k.accent);
  }
  Leg(m, "LegFL", vec3(-1.65f, 1.9f, 0.9f), k.body, k.accent);
  Leg(m, "LegFR", vec3(1.65f, 1.9f, 0.9f), k.body, k.accent);
  Leg(m, "LegBL", vec3(-1.65f, 1.9f, -1.9f), k.body, k.accent);
  Leg(m, "LegBR", vec3(1.65f, 1.9f, -1.9f), k.body, k.accent);

  auto& tail = Pivot("Tail", m, vec3(0, 2.1f, -3.1f));
  Bone("Mesh", tail, vec3(0), vec3(0, -0.5f, -2.0f), 0.78f, k.body);
  // Nested in the first tail piece at its far end, so a swing of "Tail" carries the rest along and
  // "Tail2" adds its own bend.
  auto& tail2 = Pivot("Tail2", tail, vec3(0, -0.5f, -2.0f));
  Bone("Mesh", tail2, vec3(0), vec3(0, -0.8f, -1.8f), 0.52f, k.body);
  Spike("Tip", tail2, vec3(0, -0.8f, -1.8f), vec3(0, -1.1f, -3.7f), 0.48f, k.body);
  Spike("Fin", tail2, vec3(0, -0.4f, -1.2f), vec3(0, 0.3f, -2.2f), 0.3f, k.accent);

  // Necks 1 and 3 mirror each other in x; the middle one starts higher and further forward, which
  // keeps the three heads apart.
  Neck(m, 1, vec3(-1.0f, 3.4f, 1.3f), vec3(-1.0f, 1.8f, 0.8f), vec3(-0.45f, 1.6f, 1.0f), k);
  Neck(m, 2, vec3(0.0f, 3.7f, 1.6f), vec3(0.0f, 2.2f, 0.6f), vec3(0.0f, 1.6f, 1.0f), k);
  Neck(m, 3, vec3(1.0f, 3.4f, 1.3f), vec3(1.0f, 1.8f, 0.8f), vec3(0.45f, 1.6f, 1.0f), k);

  // Root and animated object are the same here, so no ragdoll is looked up. It has to follow the
  // last part, or later ones would miss the enemies' layer.
  FinishEnemy(root, root, b);
  return root;
}
