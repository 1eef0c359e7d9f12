/*
 * Arms a player whose model already stands: it hangs hit volumes and effects on the body and
 * stores pointers to them in the attacks controller on the root, which reaches them through those
 * fields. The punch sits under the model and the drawn beam and flames under the mouth, so they
 * follow the animation, while the beam, fire and jump volumes hang from the root and keep their
 * place when the head moves. Lengths from the combat content set both the volumes and the aim
 * assist's reaches, so the two have to agree.
 */
#include "scenes/templates/PlayerCombat.h"

#include <memory>
#include <string_view>

#include "combat/AimAssist.h"
#include "combat/BeamRay.h"
#include "combat/DodgeRoll.h"
#include "combat/HitVolume.h"
#include "combat/JumpAttack.h"
#include "combat/JumpAttackWindow.h"
#include "combat/PlayerHealthControl.h"
#include "combat/PunchAttack.h"
#include "combat/attacks.h"
#include "combat/fireAttack.h"
#include "combat/laserattack.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/Content.h"
#include "scenes/templates/ModelKit.h"

namespace {

using eng::GameObject;
using glm::vec3;
using glm::vec4;

// A hit volume starts switched off: the attack clips switch it on at their key frames.
template <class C>
C& Volume(GameObject& o) {
  auto& c = o.AddComponent<C>();
  // A trigger reports overlaps without pushing bodies apart, so a swing does not shove what it
  // touches.
  c.isTrigger = true;
  c.SetEnabled(false);
  return c;
}

// Speed times lifetime gives how far a flame gets: at speed 10 and 0.45 s, about 4.5 units. At 90
// particles a second some 40 are alive at once, well under the cap of 200.
eng::ParticleSystem& Flames(GameObject& o, vec4 start, vec4 end, float speed, float size,
                            float rate) {
  auto& ps = o.AddComponent<eng::ParticleSystem>();
  ps.playOnAwake = false;
  ps.loop = true;
  ps.emissionRate = rate;
  ps.lifetime = 0.45f;
  ps.startSpeed = speed;
  ps.startSize = size;
  ps.coneAngle = 14.0f;
  ps.gravityModifier = -0.25f;  // hot gas rises, and shows over the head from the camera behind
  ps.colorOverLife = {start, end};
  ps.maxParticles = 200;
  return ps;
}

// One short puff per play: 90 a second for 0.12 s is about 11 particles, which fade to zero alpha.
eng::ParticleSystem& Dust(GameObject& o) {
  auto& ps = o.AddComponent<eng::ParticleSystem>();
  ps.playOnAwake = false;
  ps.loop = false;
  ps.duration = 0.12f;
  ps.emissionRate = 90.0f;
  ps.lifetime = 0.9f;
  ps.startSpeed = 1.4f;
  ps.startSize = 0.45f;
  ps.coneAngle = 75.0f;
  ps.gravityModifier = 0.05f;
  ps.colorOverLife = {vec4(0.62f, 0.55f, 0.44f, 0.7f), vec4(0.55f, 0.5f, 0.42f, 0.0f)};
  ps.maxParticles = 60;
  return ps;
}

}  // namespace

void BuildPlayerCombat(GameObject& player, const Content& content) {
  const CombatContent& c = content.combat;
  // Both lookups are dereferenced at once, so the model must be built under these exact names
  // first.
  GameObject& model = *player.FindChild("Model");
  GameObject& mouth = *player.FindChild("Model/Head/Mouth");

  auto& a = player.AddComponent<attacks>();
  a.Palyer = &player;
  a.Foots = player.FindChild("Foots");
  a.laserLenght = c.laserLenght;
  // These hit_volume settings are shared, not kept per player: building again overwrites them.
  hit_volume::punchBlow = {c.punchHold, false};
  hit_volume::jumpBlow = {c.jumpHold, true};
  hit_volume::beamBlow = {c.beamHold, false};
  hit_volume::fireBlow = {c.fireHold, false};
  hit_volume::hurtShake = c.hurtShake;

  // Punch: a capsule along the reach of the right fist, following the model's swing.
  auto& punch = model::Pivot("Punch", model, vec3(0.25f, 1.55f, 0.55f + c.punchLength * 0.5f));
  auto& capsule = Volume<eng::CapsuleCollider>(punch);
  capsule.radius = c.punchRadius;
  // The round ends are added to the length, so the straight part covers punchLength: length 1 and
  // radius 0.3 give a height of 1.6.
  capsule.height = c.punchLength + 2 * c.punchRadius;
  capsule.direction = 2;
  // Measured from the capsule's middle, so the flash sits nine tenths of the way along the punch
  // (0.5 + 0.4).
  auto& punchFx = model::Pivot("Puncheffect", punch, vec3(0, 0, c.punchLength * 0.4f));
  model::Paint(punchFx, eng::Meshes::Sphere(0.45f, 12), vec4(1.0f, 0.85f, 0.35f, 0.75f),
               eng::MaterialKind::Emissive);
  model::Paint(model::Pivot("Core", punchFx, vec3(0)), eng::Meshes::Sphere(0.22f, 10),
               vec4(1, 1, 0.9f, 1), eng::MaterialKind::Emissive);
  punchFx.SetActive(false);
  punch.AddComponent<PunchAttack>().Puncheffect = &punchFx;
  a.Punch = &punch;
  a.Puncheffect = &punchFx;

  // Beam: the bright ray and its impact, drawn by BeamRay; the hit box is level with the head.
  auto& beam = model::Pivot("FireBeam", mouth, vec3(0));
  auto& ray = beam.AddComponent<BeamRay>();
  ray.baseReach = c.beamReach;
  // Every layer except the player's, so the ray cannot stop on the monster that fires it.
  ray.layerMask = ~eng::LayerMask::Of({content.world.playerLayer});
  auto& rayObject = model::Pivot("Ray", beam, vec3(0));
  // The unit cylinder is laid along Z and moved half its length forward, so it spans 0 to 1 from
  // the mouth. Scaling "Ray" by 8 in z then gives a beam 8 long that still starts there.
  model::Paint(model::Pivot("Core", rayObject, vec3(0, 0, 0.5f), vec3(90, 0, 0)),
               eng::Meshes::Cylinder(0.1f, 1), vec4(0.9f, 1.0f, 1.0f, 1.0f),
               eng::MaterialKind::Emissive);
  model::Paint(model::Pivot("Halo", rayObject, vec3(0, 0, 0.5f), vec3(90, 0, 0)),
               eng::Meshes::Cylinder(0.3f, 1), vec4(0.3f, 0.8f, 1.0f, 0.45f),
               eng::MaterialKind::Emissive);
  auto& impact = model::Pivot("Impact", beam, vec3(0));
  model::Paint(impact, eng::Meshes::Sphere(0.55f, 12), vec4(0.5f, 0.9f, 1.0f, 0.6f),
               eng::MaterialKind::Emissive);
  ray.ray = &rayObject;
  ray.impact = &impact;
  beam.SetActive(false);
  a.FireBeam = &beam;

  // The ray gets the base reach and the controller the factor, but the box needs their product: 10
  // times 1.5 gives a box 15 long, centred at 8 and spanning 0.5 to 15.5.
  const float reach = c.beamReach * c.laserLenght;
  auto& laserBox = model::Pivot("laserBox", player, vec3(0, 2.1f, 0.5f + reach * 0.5f));
  Volume<eng::BoxCollider>(laserBox).size = vec3(c.beamWidth, c.beamHeight, reach);
  laserBox.AddComponent<laserattack>();
  a.laserBox = &laserBox;

  // Fire: two flame layers from the mouth, a hit box in front of it.
  auto& flames = model::Pivot("FireParticles", mouth, vec3(0));
  a.fire.emplace_back(&Flames(flames, vec4(1.0f, 0.9f, 0.4f, 1.0f), vec4(1.0f, 0.25f, 0.0f, 0.0f),
                              10.0f, 0.8f, 90.0f));
  // Slower, larger and sparser than the first layer, it dies out nearer the mouth, after about 3
  // units.
  auto& smoke = model::Pivot("FireSmoke", mouth, vec3(0));
  a.fire.emplace_back(&Flames(smoke, vec4(1.0f, 0.45f, 0.1f, 0.8f), vec4(0.3f, 0.1f, 0.05f, 0.0f),
                              7.0f, 1.3f, 40.0f));
  // Half the length is added to the centre so that the near side stays at 0.6 whatever fireLength
  // is.
  auto& fireBox = model::Pivot("fireMounth", player, vec3(0, 1.6f, 0.6f + c.fireLength * 0.5f));
  Volume<eng::BoxCollider>(fireBox).size = vec3(c.fireWidth, c.fireHeight, c.fireLength);
  fireBox.AddComponent<fireAttack>();
  a.fireMounth = &fireBox;

  // Jump: a sphere around the feet, live around the landing.
  auto& jump = model::Pivot("JumpVolume", player, vec3(0, 0.5f, 0.8f));
  Volume<eng::SphereCollider>(jump).radius = c.jumpRadius;
  jump.AddComponent<JumpAttack>();
  player.AddComponent<JumpAttackWindow>().volume = &jump;

  // Foot dust puffs upwards from each foot.
  a.DustParticles1 =
      &Dust(model::Pivot("DustParticles1", player, vec3(-0.32f, 0.1f, 0), vec3(-90, 0, 0)));
  a.DustParticles2 =
      &Dust(model::Pivot("DustParticles2", player, vec3(0.32f, 0.1f, 0), vec3(-90, 0, 0)));

  player.AddComponent<PlayerHealthControl>();
  player.AddComponent<DodgeRoll>().model = &model;
  // Each attack's reach from the monster's middle: the fist's end, the stomp's ring, the
  // flames' far side, the beam's length.
  auto& aim = player.AddComponent<AimAssist>();
  // The offsets 0.55, 0.8 and 0.6 repeat the z placement of the punch, jump and fire volumes
  // above; move a volume and its entry here must change too. A punch of length 1 and radius 0.3
  // reaches 1.85.
  aim.reach = {0.55f + c.punchLength + c.punchRadius, 0.8f + c.jumpRadius, 0.6f + c.fireLength,
               reach};
}
