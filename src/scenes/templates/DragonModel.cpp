// The dragon: a four-legged red wyrm with a barrel chest, two bat wings of membrane on finger
// bones, a long spined tail and a horned head that breathes a fan of five flames.
#include <string>

#include "platform/GameObject.h"
#include "platform/render/Meshes.h"
#include "scenes/templates/EnemyModels.h"
#include "scenes/templates/ModelKit.h"

namespace {

using namespace model;
using eng::Meshes;

// `at` is the ankle in the leg's own space. The claws start 0.22 apart and end 0.26 apart, so they
// splay slightly, with tips 0.15 below the ankle.
void Foot(GameObject& leg, vec3 at, vec4 skin, vec4 claw) {
  Ball("Foot", leg, vec3(0.55f, 0.3f, 0.75f), skin, at + vec3(0, 0.05f, 0.25f));
  for (int i = -1; i <= 1; ++i)
    Spike("Claw" + std::to_string(i + 1), leg, at + vec3(0.22f * i, 0.0f, 0.7f),
          at + vec3(0.26f * i, -0.15f, 1.15f), 0.1f, claw);
}

// Built in two segments, an arm from the shoulder and a tip from the elbow, so the outer half can
// fold on its own. The x of every point is multiplied by `side` (-1 left, 1 right) to mirror the
// wing.
void Wing(GameObject& m, float side, const EnemyKind& k) {
  auto& wing = Pivot(side < 0 ? "WingL" : "WingR", m, vec3(1.1f * side, 4.2f, 0.9f));
  const vec4 bone = Shade(k.body, 0.8f);
  const vec3 elbow(2.8f * side, 1.7f, -0.5f);
  const vec3 back(0.3f * side, -0.3f, -2.8f);  // where the skin meets the flank
  Bone("Arm", wing, vec3(0), elbow, 0.24f, bone);
  Membrane("Membrane", wing, vec3(0), elbow, back, k.accent);
  // From here on, coordinates are relative to the elbow, not the shoulder.
  auto& tip = Pivot("Tip", wing, elbow);
  const vec3 fingers[3] = {vec3(3.4f * side, -0.3f, -1.0f), vec3(2.6f * side, -1.2f, -2.2f),
                           vec3(1.2f * side, -1.7f, -2.8f)};
  for (int i = 0; i < 3; ++i)
    Bone("Finger" + std::to_string(i), tip, vec3(0), fingers[i], 0.12f, bone);
  Spike("Thumb", tip, vec3(0), vec3(0.2f * side, 0.7f, 0.3f), 0.12f, k.belly);
  // Neighbouring webs share a finger as their common edge, which leaves no gap in the skin.
  Membrane("Web0", tip, vec3(0), fingers[0], fingers[1], k.accent);
  Membrane("Web1", tip, vec3(0), fingers[1], fingers[2], k.accent);
  // `back` is measured from the shoulder, so the elbow is subtracted to bring it into the tip's
  // space: on the right side (0.3, -0.3, -2.8) becomes (-2.5, -2.0, -2.3). This closes the wing in
  // the pose built here; when the tip turns, this corner moves with it while the inner membrane
  // stays.
  Membrane("Web2", tip, vec3(0), fingers[2], back - elbow, k.accent);
}

}  // namespace

GameObject& BuildDragon(const EnemyBuild& b) {
  const EnemyKind& k = b.kind;
  auto& root = EnemyRoot(b, k.name, nullptr, "EnemyAi", 2.4f, 5.0f, 8.6f, 4.2f);
  auto& m = Pivot("Model", root, vec3(0));

  Ball("Body", m, vec3(1.9f, 1.6f, 3.1f), k.body, vec3(0, 3.0f, -0.5f));
  Ball("Belly", m, vec3(1.55f, 1.25f, 2.7f), k.belly, vec3(0, 2.7f, -0.2f));
  Ball("Chest", m, vec3(1.7f, 1.7f, 1.6f), k.body, vec3(0, 3.4f, 1.6f));
  Ball("ChestPlate", m, vec3(1.3f, 1.4f, 1.3f), k.belly, vec3(0, 3.1f, 2.0f));
  // Five spikes follow the back from z = 1.0 to -2.2, each slightly lower and shorter than the one
  // in front, all leaning 0.4 backwards.
  for (int i = 0; i < 5; ++i) {
    const float z = 1.0f - 0.8f * static_cast<float>(i);
    Spike("BackSpike" + std::to_string(i), m, vec3(0, 4.45f - 0.05f * i, z),
          vec3(0, 5.05f - 0.08f * i, z - 0.4f), 0.22f, k.accent);
  }

  for (float side : {-1.0f, 1.0f}) {
    auto& front = Pivot(side < 0 ? "LegFL" : "LegFR", m, vec3(1.3f * side, 2.9f, 1.7f));
    Bone("Upper", front, vec3(0), vec3(0.1f * side, -1.4f, -0.1f), 0.55f, k.body);
    // Both foreleg bones hang directly on the shoulder pivot, so the leg swings as one stiff
    // piece; bending it at the knee would take a pivot of its own there.
    Bone("Lower", front, vec3(0.1f * side, -1.4f, -0.1f), vec3(0.1f * side, -2.6f, 0.2f), 0.38f,
         k.body);
    // The hip is at 2.9 and the ankle 2.75 below it, so the claw tips, another 0.15 down, land at
    // height 0. The hind leg uses the same numbers.
    Foot(front, vec3(0.1f * side, -2.75f, 0.2f), k.body, k.belly);
    auto& back = Pivot(side < 0 ? "LegBL" : "LegBR", m, vec3(1.4f * side, 2.9f, -2.0f));
    Ball("Haunch", back, vec3(0.75f, 1.1f, 1.0f), k.body, vec3(0, -0.4f, 0.2f));
    Bone("Shin", back, vec3(0, -1.2f, 0.5f), vec3(0, -2.6f, -0.1f), 0.4f, k.body);
    Foot(back, vec3(0, -2.75f, -0.1f), k.body, k.belly);
    Wing(m, side, k);
  }

  auto& tail = Pivot("Tail", m, vec3(0, 2.9f, -3.4f));
  Bone("Mesh", tail, vec3(0), vec3(0, -0.6f, -2.4f), 0.7f, k.body);
  Spike("Spike", tail, vec3(0, 0.3f, -1.2f), vec3(0, 1.0f, -1.7f), 0.2f, k.accent);
  // Placed exactly where the first tail bone ends, so the two halves stay joined while either one
  // turns.
  auto& tail2 = Pivot("Tail2", tail, vec3(0, -0.6f, -2.4f));
  Bone("Mesh", tail2, vec3(0), vec3(0, -1.2f, -2.4f), 0.45f, k.body);
  Spike("Tip", tail2, vec3(0, -1.2f, -2.4f), vec3(0, -1.5f, -4.3f), 0.42f, k.body);
  Ball("Blade", tail2, vec3(0.9f, 0.08f, 0.7f), k.accent, vec3(0, -1.45f, -4.1f), vec3(0, 0, 0));

  // Neck, upper neck and head are nested, each starting at the end of the bone before it. The
  // head's height is the sum 4.0 + 1.6 + 1.3 = 6.9, so a changed bone end needs the next pivot
  // moved with it.
  auto& neck = Pivot("Neck", m, vec3(0, 4.0f, 2.3f));
  Bone("Mesh", neck, vec3(0), vec3(0, 1.6f, 1.0f), 0.62f, k.body);
  Bone("Throat", neck, vec3(0, -0.1f, 0.3f), vec3(0, 1.5f, 1.3f), 0.45f, k.belly);
  Spike("Spine", neck, vec3(0, 0.9f, 0.1f), vec3(0, 1.6f, -0.4f), 0.2f, k.accent);
  auto& upper = Pivot("Upper", neck, vec3(0, 1.6f, 1.0f));
  Bone("Mesh", upper, vec3(0), vec3(0, 1.3f, 0.9f), 0.52f, k.body);
  Spike("Spine", upper, vec3(0, 0.7f, 0.1f), vec3(0, 1.3f, -0.4f), 0.17f, k.accent);

  auto& head = Pivot("Head", upper, vec3(0, 1.3f, 0.9f));
  Ball("Skull", head, vec3(0.8f, 0.65f, 0.95f), k.body, vec3(0, 0.1f, 0.0f));
  Block("Snout", head, vec3(0.85f, 0.48f, 1.4f), k.body, vec3(0, 0.0f, 1.05f));
  Block("Brow", head, vec3(1.05f, 0.22f, 0.6f), Shade(k.body, 0.7f), vec3(0, 0.42f, 0.5f),
        vec3(-10, 0, 0));
  for (float side : {-1.0f, 1.0f}) {
    Spike(side < 0 ? "HornL" : "HornR", head, vec3(0.35f * side, 0.45f, -0.25f),
          vec3(0.55f * side, 0.95f, -1.7f), 0.19f, k.belly);
    Spike(side < 0 ? "CheekL" : "CheekR", head, vec3(0.55f * side, -0.05f, 0.0f),
          vec3(0.95f * side, 0.05f, -0.5f), 0.12f, k.accent);
  }
  Eyes(head, vec3(0.38f, 0.3f, 0.62f), 0.13f, k.eyes);
  // The lower jaw turns about a hinge at the back of the mouth, so it can open while the snout
  // stays still.
  auto& jaw = Pivot("Jaw", head, vec3(0, -0.28f, 0.3f));
  Block("Mandible", jaw, vec3(0.75f, 0.22f, 1.4f), k.belly, vec3(0, -0.05f, 0.75f));
  // flame1 to flame5 start at one point before the snout and differ only in yaw: -16, -8, 0, 8 and
  // 16 degrees. They belong to the head, not the jaw, so the fan follows the head's aim and not
  // the opening of the mouth.
  for (int i = 0; i < 5; ++i)
    Flame("flame" + std::to_string(i + 1), head, vec3(0, -0.15f, 1.8f),
          vec3(6, -16.0f + 8.0f * static_cast<float>(i), 0), 9.0f, k.effect);

  // Comes last, when the whole hierarchy exists, so that the finishing step has every part in
  // place.
  FinishEnemy(root, root, b);
  return root;
}
