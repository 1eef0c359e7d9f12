// The hero reads from behind first: the camera follows its back, so the silhouette is carried by
// the three rows of glowing plates down the spine and tail and by the broad shoulders, and the
// glow is in no enemy's colours. Every part is one of the model kit's shared shapes, so the whole
// monster adds almost no draw calls to a scene that already draws the enemies.
#include "scenes/templates/PlayerModel.h"

#include <string>

#include <glm/geometric.hpp>

#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/gameplay/WorldContent.h"
#include "scenes/templates/ModelKit.h"

namespace {

using namespace model;

const vec4 kIvory(0.94f, 0.91f, 0.82f, 1.0f);  // claws, teeth and horns
constexpr float kPlateThickness = 0.06f;       // metres across the body
// The head is drawn larger than life: from the camera behind, it is what says "this one is you".
constexpr float kHeadSize = 1.2f;

struct Palette {
  vec4 skin, dark, belly, plate, sidePlate, eyes;
};

// A thin blade standing on `from` with its tip at `to`, `depth` long along the body.
GameObject& Plate(std::string_view name, GameObject& parent, vec3 from, vec3 to, float depth,
                  vec4 color, eng::MaterialKind material) {
  auto& o = Spike(name, parent, from, to, depth, color);
  o.transform().localScale = vec3(kPlateThickness, glm::length(to - from), depth);
  o.GetComponent<eng::MeshRenderer>()->material = material;
  return o;
}

// One plate of the centre row and its two smaller neighbours, leaning outwards.
void PlateRow(GameObject& parent, const std::string& name, vec3 base, vec3 dir, float height,
              const Palette& p) {
  const vec3 up = glm::normalize(dir);
  Plate(name, parent, base, base + up * height, height * 0.62f, p.plate,
        eng::MaterialKind::Emissive);
  for (float side : {-1.0f, 1.0f}) {
    const vec3 from = base + vec3(0.15f * side, -0.06f, 0.04f);
    const vec3 out = glm::normalize(up + vec3(0.55f * side, 0, 0));
    Plate(name + (side < 0 ? "L" : "R"), parent, from, from + out * height * 0.58f, height * 0.42f,
          p.sidePlate, eng::MaterialKind::Lit);
  }
}

void Head(GameObject& m, const Palette& p) {
  const float k = kHeadSize;
  auto& head = Pivot("Head", m, vec3(0, 2.32f, 0.42f));
  Ball("Skull", head, k * vec3(0.3f, 0.27f, 0.34f), p.skin, k * vec3(0, 0.06f, 0.0f));
  Ball("Snout", head, k * vec3(0.23f, 0.15f, 0.33f), p.skin, k * vec3(0, 0.04f, 0.36f));
  Block("Brow", head, k * vec3(0.5f, 0.09f, 0.22f), p.dark, k * vec3(0, 0.21f, 0.2f),
        vec3(-14, 0, 0));
  Ball("Nostrils", head, k * vec3(0.12f, 0.05f, 0.06f), p.dark, k * vec3(0, 0.13f, 0.64f));
  for (float side : {-1.0f, 1.0f}) {
    const char* s = side < 0 ? "L" : "R";
    Spike(std::string("Horn") + s, head, k * vec3(0.17f * side, 0.22f, -0.08f),
          k * vec3(0.3f * side, 0.4f, -0.5f), 0.07f * k, kIvory);
    Spike(std::string("Cheek") + s, head, k * vec3(0.24f * side, -0.02f, -0.05f),
          k * vec3(0.36f * side, 0.02f, -0.32f), 0.05f * k, p.dark);
    Spike(std::string("Fang") + s, head, k * vec3(0.13f * side, -0.07f, 0.55f),
          k * vec3(0.13f * side, -0.19f, 0.57f), 0.035f * k, kIvory);
    Spike(std::string("Tooth") + s, head, k * vec3(0.06f * side, -0.08f, 0.64f),
          k * vec3(0.06f * side, -0.16f, 0.65f), 0.025f * k, kIvory);
  }
  Plate("Crest", head, k * vec3(0, 0.26f, -0.12f), k * vec3(0, 0.48f, -0.34f), 0.2f * k, p.plate,
        eng::MaterialKind::Emissive);
  Eyes(head, k * vec3(0.17f, 0.15f, 0.29f), 0.055f * k, p.eyes);

  auto& jaw = Pivot("Jaw", head, k * vec3(0, -0.1f, 0.08f));
  Ball("Mandible", jaw, k * vec3(0.21f, 0.08f, 0.32f), Shade(p.belly, 0.9f),
       k * vec3(0, -0.04f, 0.3f));
  Ball("Chin", jaw, k * vec3(0.18f, 0.07f, 0.2f), p.skin, k * vec3(0, -0.09f, 0.18f));
  for (float side : {-1.0f, 1.0f})
    Spike(side < 0 ? "ToothL" : "ToothR", jaw, k * vec3(0.1f * side, -0.01f, 0.5f),
          k * vec3(0.1f * side, 0.08f, 0.52f), 0.025f * k, kIvory);

  // Between the upper teeth and the jaw: the breath and the beam leave from here.
  Pivot("Mouth", head, k * vec3(0, -0.1f, 0.62f));
}

void Arm(GameObject& m, float side, const Palette& p) {
  auto& arm = Pivot(side < 0 ? "ArmL" : "ArmR", m, vec3(0.62f * side, 1.92f, 0.2f));
  Ball("Shoulder", arm, vec3(0.23f), p.skin, vec3(0));
  Spike("ShoulderSpike", arm, vec3(0.1f * side, 0.12f, -0.08f), vec3(0.26f * side, 0.3f, -0.28f),
        0.06f, p.dark);
  const vec3 elbow(0.06f * side, -0.42f, 0.06f);
  Bone("Upper", arm, vec3(0), elbow, 0.15f, p.skin);
  auto& fore = Pivot("Forearm", arm, elbow);
  Bone("Mesh", fore, vec3(0), vec3(0, -0.3f, 0.22f), 0.13f, p.skin);
  Spike("ElbowSpike", fore, vec3(0, 0, -0.06f), vec3(0, -0.04f, -0.3f), 0.05f, p.dark);
  Ball("Hand", fore, vec3(0.13f, 0.11f, 0.14f), p.skin, vec3(0, -0.34f, 0.27f));
  for (int i = -1; i <= 1; ++i)
    Spike("Claw" + std::to_string(i + 1), fore, vec3(0.06f * i, -0.37f, 0.36f),
          vec3(0.07f * i, -0.47f, 0.45f), 0.035f, kIvory);
}

void Leg(GameObject& m, float side, const Palette& p) {
  auto& leg = Pivot(side < 0 ? "LegL" : "LegR", m, vec3(0.36f * side, 1.12f, -0.1f));
  Ball("Thigh", leg, vec3(0.3f, 0.46f, 0.36f), p.skin, vec3(0.02f * side, -0.22f, 0.06f));
  auto& shin = Pivot("Shin", leg, vec3(0, -0.55f, 0.12f));
  Bone("Mesh", shin, vec3(0), vec3(0, -0.36f, -0.1f), 0.18f, p.skin);
  Spike("Spur", shin, vec3(0, -0.3f, -0.12f), vec3(0, -0.36f, -0.34f), 0.05f, p.dark);
  // The sole rests on y = 0 in the rest pose.
  Ball("Foot", shin, vec3(0.24f, 0.12f, 0.36f), p.skin, vec3(0, -0.45f, 0.06f));
  for (int i = -1; i <= 1; ++i)
    Spike("Toe" + std::to_string(i + 1), shin, vec3(0.1f * i, -0.5f, 0.32f),
          vec3(0.13f * i, -0.55f, 0.52f), 0.05f, kIvory);
}

void Tail(GameObject& m, const Palette& p) {
  auto& tail = Pivot("Tail", m, vec3(0, 1.05f, -0.5f));
  const vec3 a(0, -0.35f, -0.8f), b(0, -0.3f, -0.7f), c(0, -0.12f, -0.8f);
  Bone("Mesh", tail, vec3(0), a, 0.36f, p.skin);
  PlateRow(tail, "Plate0", vec3(0, 0.24f, -0.22f), vec3(0, 0.7f, -1), 0.36f, p);
  PlateRow(tail, "Plate1", vec3(0, 0.08f, -0.6f), vec3(0, 0.7f, -1), 0.3f, p);
  auto& tail2 = Pivot("Tail2", tail, a);
  Bone("Mesh", tail2, vec3(0), b, 0.26f, p.skin);
  PlateRow(tail2, "Plate0", vec3(0, 0.14f, -0.18f), vec3(0, 0.8f, -1), 0.26f, p);
  PlateRow(tail2, "Plate1", vec3(0, 0.0f, -0.5f), vec3(0, 0.8f, -1), 0.21f, p);
  auto& tail3 = Pivot("Tail3", tail2, b);
  Spike("Tip", tail3, vec3(0), c, 0.2f, p.skin);
  Plate("Plate0", tail3, vec3(0, 0.1f, -0.15f), vec3(0, 0.28f, -0.38f), 0.14f, p.plate,
        eng::MaterialKind::Emissive);
}

}  // namespace

GameObject& BuildPlayerModel(GameObject& player, const WorldContent& w) {
  const Palette p{w.bodyColor,
                  Shade(w.bodyColor, 0.6f),
                  w.bellyColor,
                  w.plateColor,
                  glm::mix(w.bodyColor, w.plateColor, 0.65f),
                  w.eyeColor};
  auto& m = Pivot("Model", player, vec3(0.0f));

  Ball("Hips", m, vec3(0.5f, 0.42f, 0.46f), p.skin, vec3(0, 1.12f, -0.12f));
  Ball("Torso", m, vec3(0.58f, 0.68f, 0.5f), p.skin, vec3(0, 1.6f, 0.0f), vec3(12, 0, 0));
  Ball("Chest", m, vec3(0.62f, 0.42f, 0.44f), p.skin, vec3(0, 1.95f, 0.12f), vec3(10, 0, 0));
  Ball("Belly", m, vec3(0.44f, 0.62f, 0.3f), p.belly, vec3(0, 1.5f, 0.26f), vec3(10, 0, 0));
  for (int i = 0; i < 4; ++i) {
    const float t = static_cast<float>(i);
    Ball("Scute" + std::to_string(i), m, vec3(0.34f - 0.03f * t, 0.045f, 0.12f),
         Shade(p.belly, 0.82f), vec3(0, 1.86f - 0.2f * t, 0.5f + 0.02f * t), vec3(10, 0, 0));
  }
  Bone("Neck", m, vec3(0, 2.0f, 0.12f), vec3(0, 2.28f, 0.38f), 0.28f, p.skin);
  Ball("Throat", m, vec3(0.22f, 0.25f, 0.18f), p.belly, vec3(0, 2.1f, 0.34f), vec3(-20, 0, 0));

  // The spine: from the nape down to the hips, the plates grow and then shrink again.
  struct Row {
    vec3 base, dir;
    float height;
  };
  const Row rows[] = {
      {{0, 2.3f, 0.18f}, {0, 1, -0.35f}, 0.3f},  {{0, 2.12f, -0.1f}, {0, 1, -0.6f}, 0.46f},
      {{0, 1.9f, -0.32f}, {0, 0.9f, -1}, 0.56f}, {{0, 1.62f, -0.45f}, {0, 0.7f, -1}, 0.52f},
      {{0, 1.34f, -0.5f}, {0, 0.6f, -1}, 0.44f}, {{0, 1.1f, -0.52f}, {0, 0.6f, -1}, 0.36f}};
  for (int i = 0; i < 6; ++i)
    PlateRow(m, "BackPlate" + std::to_string(i), rows[i].base, rows[i].dir, rows[i].height, p);
  // The charge: a see-through sheath over the spine's plates that the beam clip swells out of
  // the middle of the back (its scale) as the beam builds; every other clip keeps it at 0.
  const vec3 glowAt(0, 1.7f, -0.4f);
  auto& glow = Pivot("Glow", m, glowAt);
  for (int i = 0; i < 6; ++i) {
    const vec3 from = rows[i].base - glowAt;
    const vec3 to = from + glm::normalize(rows[i].dir) * rows[i].height * 1.35f;
    auto& sheath = Plate("Sheath" + std::to_string(i), glow, from, to, rows[i].height * 0.85f,
                         vec4(vec3(p.plate), 0.55f), eng::MaterialKind::Emissive);
    sheath.transform().localScale.x = 0.32f;
  }
  glow.transform().localScale = vec3(0.0f);

  Head(m, p);
  Arm(m, -1.0f, p);
  Arm(m, 1.0f, p);
  Leg(m, -1.0f, p);
  Leg(m, 1.0f, p);
  Tail(m, p);
  return m;
}
