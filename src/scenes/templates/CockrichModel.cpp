// The cockrich: a giant long-legged fowl with a round chestnut body, a cream breast, a red comb
// and wattle, a fan of dark tail plumes and wings that beat a gust of wind ahead of it.
#include <cmath>
#include <string>

#include <glm/common.hpp>

#include "platform/GameObject.h"
#include "platform/render/Meshes.h"
#include "scenes/templates/EnemyModels.h"
#include "scenes/templates/ModelKit.h"

namespace {

using namespace model;
using eng::Meshes;

// `side` is -1 for left and 1 for right; it mirrors the x position and picks the name. The heights
// add up down the chain: hip at 2.7, knee 1.15 lower, foot another 1.5 lower, which leaves the
// foot 0.05 above the model's origin. Changing one of them lifts the foot or sinks it.
void Leg(GameObject& m, float side, const EnemyKind& k) {
  auto& leg = Pivot(side < 0 ? "LegL" : "LegR", m, vec3(0.75f * side, 2.7f, -0.2f));
  Ball("Thigh", leg, vec3(0.6f, 0.95f, 0.75f), k.body, vec3(0, -0.3f, 0.05f));
  auto& shin = Pivot("Shin", leg, vec3(0, -1.15f, 0.1f));
  Bone("Mesh", shin, vec3(0), vec3(0, -1.45f, -0.2f), 0.17f, k.eyes);
  const vec3 foot(0, -1.5f, -0.2f);
  // Toe0 to Toe2 fan out from one point, their tips 0.38 apart.
  for (int i = -1; i <= 1; ++i)
    Spike("Toe" + std::to_string(i + 1), shin, foot, foot + vec3(0.38f * i, -0.02f, 0.75f), 0.11f,
          k.eyes);
  Spike("Spur", shin, foot + vec3(0, 0.1f, 0), foot + vec3(0, 0.0f, -0.5f), 0.1f, k.eyes);
}

// The pivot is the shoulder, and all feathers hang under it, so turning the pivot beats the wing
// as one piece.
void Wing(GameObject& m, float side, const EnemyKind& k) {
  auto& wing = Pivot(side < 0 ? "WingL" : "WingR", m, vec3(1.45f * side, 4.2f, 0.2f));
  Ball("Coverts", wing, vec3(0.32f, 0.95f, 1.7f), Shade(k.body, 0.85f),
       vec3(0.15f * side, -0.35f, -0.6f), vec3(10, 0, 0));
  const vec4 tips = glm::mix(k.body, vec4(0.08f, 0.2f, 0.18f, 1), 0.65f);
  // Each feather sits 0.2 lower and 0.35 further back than the one before and tilts 8 degrees
  // more: 15, 23, then 31.
  for (int i = 0; i < 3; ++i)
    Ball("Primary" + std::to_string(i), wing, vec3(0.22f, 0.45f, 1.2f), tips,
         vec3(0.2f * side, -0.55f - 0.2f * i, -1.5f - 0.35f * i), vec3(15.0f + 8 * i, 0, 0));
}

}  // namespace

GameObject& BuildCockrich(const EnemyBuild& b) {
  const EnemyKind& k = b.kind;
  auto& root = EnemyRoot(b, k.name, nullptr, "EnemyAi", 1.9f, 5.6f, 8.4f, 3.6f);
  auto& m = Pivot("Model", root, vec3(0));

  Ball("Body", m, vec3(1.7f, 1.55f, 2.2f), k.body, vec3(0, 3.7f, -0.3f), vec3(-8, 0, 0));
  Ball("Breast", m, vec3(1.35f, 1.45f, 1.25f), k.belly, vec3(0, 3.65f, 0.85f));
  Ball("Saddle", m, vec3(1.1f, 0.45f, 1.2f), Shade(k.accent, 0.9f), vec3(0, 4.7f, -1.1f),
       vec3(-25, 0, 0));

  auto& tail = Pivot("Tail", m, vec3(0, 4.2f, -2.1f));
  const vec4 plume = glm::mix(k.body, vec4(0.05f, 0.25f, 0.22f, 1), 0.75f);
  // Seven plumes fan from -60 to 60 degrees in steps of 20. The middle one (i = 3, angle 0) ends
  // highest, at (0, 2.9, -1.9); the outermost end at x = -1.47 and 1.47, y = 2.15. Alternating
  // shades keep neighbours apart to the eye.
  for (int i = 0; i < 7; ++i) {
    const float a = glm::radians(-60.0f + 20.0f * static_cast<float>(i));
    const vec3 tip(std::sin(a) * 1.7f, 1.4f + std::cos(a) * 1.5f, -1.6f - 0.3f * std::cos(a));
    Bone("Plume" + std::to_string(i), tail, vec3(0), tip, 0.26f,
         i % 2 ? plume : Shade(plume, 1.6f));
  }
  Bone("Sickle", tail, vec3(0, 0.2f, 0), vec3(0, 3.4f, -1.0f), 0.2f, Shade(plume, 0.8f));

  Wing(m, -1.0f, k);
  Wing(m, 1.0f, k);
  Leg(m, -1.0f, k);
  Leg(m, 1.0f, k);

  // Head and jaw are nested under the neck, so a turn of the neck carries both along.
  auto& neck = Pivot("Neck", m, vec3(0, 4.6f, 1.2f));
  Bone("Mesh", neck, vec3(0), vec3(0, 1.55f, 0.5f), 0.55f, k.body);
  Bone("Hackles", neck, vec3(0, 0.1f, -0.15f), vec3(0, 1.4f, 0.35f), 0.62f, Shade(k.belly, 0.95f));
  auto& head = Pivot("Head", neck, vec3(0, 1.7f, 0.6f));
  Ball("Skull", head, vec3(0.62f), k.body, vec3(0, 0.1f, 0.05f));
  Spike("Beak", head, vec3(0, 0.02f, 0.45f), vec3(0, -0.15f, 1.35f), 0.27f, k.eyes);
  auto& jaw = Pivot("Jaw", head, vec3(0, -0.18f, 0.45f));
  Spike("Mandible", jaw, vec3(0), vec3(0, -0.08f, 0.75f), 0.17f, Shade(k.eyes, 0.85f));
  // The comb runs from front to back, z from 0.45 down to -0.39, with every second lobe larger and
  // higher for a jagged outline.
  for (int i = 0; i < 4; ++i)
    Ball("Comb" + std::to_string(i), head, vec3(0.24f + 0.03f * (i % 2)), k.accent,
         vec3(0, 0.68f + 0.08f * (i % 2), 0.45f - 0.28f * static_cast<float>(i)));
  Ball("Wattle", head, vec3(0.2f, 0.38f, 0.2f), k.accent, vec3(0, -0.55f, 0.55f));
  Eyes(head, vec3(0.36f, 0.25f, 0.35f), 0.11f, vec4(0.95f, 0.55f, 0.1f, 1));

  // The gust hangs on the model and not on a wing, so it keeps its direction while the wings beat.
  Wind("windEffect", m, vec3(0, 3.9f, 2.2f), 11.0f, k.effect);

  FinishEnemy(root, root, b);
  return root;
}
