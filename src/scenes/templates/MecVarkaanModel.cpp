// MecVarkaan: a walking war machine of armour plates on jointed legs, with a glowing reactor
// and visor, heavy fists that flash on a punch, a shock ring where it lands and a visor beam.
#include <string>

#include "platform/GameObject.h"
#include "platform/render/Meshes.h"
#include "scenes/templates/EnemyModels.h"
#include "scenes/templates/ModelKit.h"

namespace {

using namespace model;
using eng::MaterialKind;
using eng::Meshes;

// `side` is -1 for left and 1 for right and mirrors the x offsets. The sole ends on the ground:
// hip 3.1, less 1.6 to the knee, 1.3 to the foot's centre and 0.2 for half its height, is 0.
void Leg(GameObject& m, float side, const EnemyKind& k) {
  auto& leg = Pivot(side < 0 ? "LegL" : "LegR", m, vec3(0.85f * side, 3.1f, 0));
  Ball("HipJoint", leg, vec3(0.45f), k.belly, vec3(0));
  Block("Thigh", leg, vec3(0.8f, 1.6f, 0.95f), k.body, vec3(0, -0.8f, 0));
  // The thigh is 0.8 wide, so its outer face is at 0.4; a plate 0.1 thick centred at 0.45 lies
  // flush on it.
  Block("ThighPlate", leg, vec3(0.1f, 1.1f, 0.7f), k.accent, vec3(0.45f * side, -0.8f, 0));
  // The knee pivot is at the thigh's lower end, so turning "Shin" moves the shin, piston and foot
  // as one.
  auto& shin = Pivot("Shin", leg, vec3(0, -1.6f, 0));
  Ball("Knee", shin, vec3(0.45f), k.accent, vec3(0, 0, 0.2f));
  Block("Mesh", shin, vec3(0.9f, 1.3f, 1.0f), k.body, vec3(0, -0.7f, 0.05f));
  Tube("Piston", shin, vec3(0.14f, 1.1f, 0.14f), k.belly, vec3(0, -0.6f, -0.6f));
  Block("Foot", shin, vec3(1.25f, 0.4f, 1.9f), k.belly, vec3(0, -1.3f, 0.3f));
  Block("Toe", shin, vec3(1.3f, 0.25f, 0.4f), k.accent, vec3(0, -1.35f, 1.3f));
}

// Returns the forearm, not the arm, so that the caller can hang an effect which follows the fist.
GameObject& Arm(GameObject& torso, float side, const EnemyKind& k) {
  auto& arm = Pivot(side < 0 ? "ArmL" : "ArmR", torso, vec3(1.85f * side, 1.6f, 0));
  Ball("Shoulder", arm, vec3(0.72f), k.belly, vec3(0));
  // The tilt changes sign with `side`, so the two shoulder plates slope as mirror images.
  Block("Pauldron", arm, vec3(1.1f, 0.35f, 1.3f), k.accent, vec3(0.25f * side, 0.6f, 0),
        vec3(0, 0, -18.0f * side));
  Block("Upper", arm, vec3(0.7f, 1.5f, 0.75f), k.body, vec3(0, -0.85f, 0));
  auto& fore = Pivot("Forearm", arm, vec3(0, -1.65f, 0));
  Ball("Elbow", fore, vec3(0.42f), k.belly, vec3(0));
  Block("Mesh", fore, vec3(0.95f, 1.3f, 0.95f), k.body, vec3(0, -0.65f, 0));
  Block("Fist", fore, vec3(1.05f, 0.9f, 1.05f), k.belly, vec3(0, -1.55f, 0));
  Block("Knuckles", fore, vec3(1.1f, 0.3f, 0.3f), k.accent, vec3(0, -1.8f, 0.45f));
  return fore;
}

}  // namespace

GameObject& BuildMecVarkaan(const EnemyBuild& b) {
  const EnemyKind& k = b.kind;
  auto& root = EnemyRoot(b, k.name, nullptr, "EnemyAi", 2.1f, 6.0f, 8.2f, 4.0f);
  auto& m = Pivot("Model", root, vec3(0));

  Block("Hips", m, vec3(2.2f, 0.8f, 1.4f), k.belly, vec3(0, 3.3f, 0));
  Leg(m, -1.0f, k);
  Leg(m, 1.0f, k);

  // Chest, head and arms hang from this pivot at the waist, while hips and legs hang from the
  // model: the upper body can turn without dragging the legs.
  auto& torso = Pivot("Torso", m, vec3(0, 3.7f, 0));
  Tube("Waist", torso, vec3(0.7f, 0.6f, 0.7f), k.belly, vec3(0, 0.1f, 0));
  Block("Chest", torso, vec3(2.8f, 1.9f, 1.8f), k.body, vec3(0, 1.05f, 0));
  Block("ChestPlate", torso, vec3(2.0f, 1.1f, 0.25f), k.accent, vec3(0, 1.2f, 0.95f),
        vec3(-8, 0, 0));
  // Shares the eye colour with the visor, so changing `eyes` in the data recolours both glowing
  // parts.
  Ball("Reactor", torso, vec3(0.36f), k.eyes, vec3(0, 1.15f, 1.1f), vec3(0),
       MaterialKind::Emissive);
  Block("Pack", torso, vec3(1.9f, 1.5f, 0.9f), k.belly, vec3(0, 1.2f, -1.25f));
  for (float side : {-1.0f, 1.0f})
    Tube(side < 0 ? "ExhaustL" : "ExhaustR", torso, vec3(0.25f, 1.2f, 0.25f), k.accent,
         vec3(0.55f * side, 2.0f, -1.35f));

  auto& head = Pivot("Head", torso, vec3(0, 2.05f, 0.25f));
  Block("Helm", head, vec3(1.05f, 0.75f, 1.05f), k.body, vec3(0, 0.35f, 0));
  Block("Crest", head, vec3(0.2f, 0.3f, 1.1f), k.accent, vec3(0, 0.85f, -0.05f));
  Block("Visor", head, vec3(0.85f, 0.22f, 0.1f), k.eyes, vec3(0, 0.42f, 0.53f), vec3(0),
        MaterialKind::Emissive);
  Spike("Antenna", head, vec3(0.4f, 0.7f, -0.3f), vec3(0.5f, 1.6f, -0.5f), 0.05f, k.belly);
  // Starts level with the visor and just ahead of its front face, which is at 0.53 + 0.05 = 0.58,
  // so the beam does not begin inside the helmet.
  Beam("laserEffect", head, vec3(0, 0.42f, 0.6f), 16.0f, 0.26f, k.effect);

  Arm(torso, -1.0f, k);
  // Only the right forearm is kept, because the punch flash belongs to that fist.
  // enemy_parts::kMecPunch spells out this path, so the names along it must not change.
  auto& punchArm = Arm(torso, 1.0f, k);
  Burst("Puncheffect", punchArm, vec3(0, -1.7f, 0.3f), 0.9f, k.effect);
  // Hung from the model at ground level, not from the torso, so the ring stays flat when the upper
  // body leans.
  Shockwave("Jumpeffect", m, vec3(0), 4.5f, k.effect);

  // Runs after the effects are attached, so that they too are put on the enemies' layer.
  FinishEnemy(root, root, b);
  return root;
}
