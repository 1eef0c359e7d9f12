/*
 * Builds monster models from simple meshes, along with their effects and health bars. Solid parts
 * are positioned by Pivot and given a renderer by Paint; Block, Ball, Tube and Cap reach both
 * through Shape, and Bone and Spike stretch those between two points. Effects combine glowing
 * shapes with a particle emitter under one pivot and, except for Burning, start inactive. The
 * functions keep no state of their own: they add to the parent passed in and return a reference
 * into its tree.
 */
#include "scenes/templates/ModelKit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "fx/HealthBarLook.h"
#include "fx/WorldBarView.h"
#include "fx/lookAtCam.h"
#include "platform/GameObject.h"
#include "platform/render/Meshes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace model {

namespace {

// The rotation that turns the mesh's +Y onto `dir`.
glm::quat AlongY(vec3 dir) {
  // Two equal points give no direction, and dividing by a zero length would put NaN into the
  // rotation, so the result is then no turn at all.
  const float len = glm::length(dir);
  if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
  // The shortest turn, which leaves the twist around `dir` open. That suits round parts such as
  // tubes and cones, but not ones with a distinct front.
  return glm::rotation(vec3(0, 1, 0), dir / len);
}

// Replaces the alpha rather than scaling it, so the alpha of a colour from the data has no effect
// here.
vec4 WithAlpha(vec4 c, float a) {
  return vec4(vec3(c), a);
}

eng::ParticleSystem& Emitter(GameObject& o, float rate, float lifetime, float speed, float size,
                             float cone, vec4 from, vec4 to) {
  auto& ps = o.AddComponent<eng::ParticleSystem>();
  ps.emissionRate = rate;
  ps.lifetime = lifetime;
  ps.startSpeed = speed;
  ps.startSize = size;
  ps.coneAngle = cone;
  ps.colorOverLife = {from, to};
  // About rate times lifetime particles are alive at once, so the cap follows from that with 8 to
  // spare. Flame's 70 a second for 0.45 s gives 31 + 8 = 39; a fixed lower cap would thin the
  // stream.
  ps.maxParticles = static_cast<int>(rate * lifetime) + 8;
  return ps;
}

}  // namespace

// The plain joint of the kit: it has no mesh and sets no scale, so parts hung from it keep their
// own proportions. `at` and `euler` (degrees) are relative to the parent.
GameObject& Pivot(std::string_view name, GameObject& parent, vec3 at, vec3 euler) {
  auto& o = GameObject::Create(name, &parent);
  o.transform().localPosition = at;
  if (euler != vec3(0.0f)) o.transform().SetLocalEulerAngles(euler);
  return o;
}

void Paint(GameObject& o, const MeshPtr& mesh, vec4 color, eng::MaterialKind material) {
  auto& r = o.AddComponent<eng::MeshRenderer>();
  r.mesh = mesh;
  r.color = color;
  r.material = material;
}

// The mesh hangs half its length below the pivot, so the pivot marks the upper joint and turning
// it swings the limb from there. The pivot is returned, not the mesh.
GameObject& Limb(std::string_view name, GameObject& parent, vec3 joint, float radius, float length,
                 vec4 color) {
  auto& pivot = Pivot(name, parent, joint);
  Paint(Pivot("Mesh", pivot, vec3(0.0f, -length * 0.5f, 0.0f)),
        eng::Meshes::Capsule(radius, length), color);
  return pivot;
}

// The size is put on the object's own scale, so anything parented to the result would be stretched
// with it. Hang further parts from a Pivot instead.
GameObject& Shape(std::string_view name, GameObject& parent, const MeshPtr& mesh, vec4 color,
                  vec3 at, vec3 euler, vec3 scale, eng::MaterialKind material) {
  auto& o = Pivot(name, parent, at, euler);
  o.transform().localScale = scale;
  Paint(o, mesh, color, material);
  return o;
}

GameObject& Block(std::string_view name, GameObject& parent, vec3 size, vec4 color, vec3 at,
                  vec3 euler, eng::MaterialKind material) {
  return Shape(name, parent, eng::Meshes::Box(vec3(1.0f)), color, at, euler, size, material);
}

// The mesh has radius 1, so `radii` are half-widths: 0.5 makes a ball 1 across, whereas Block
// takes full edge lengths.
GameObject& Ball(std::string_view name, GameObject& parent, vec3 radii, vec4 color, vec3 at,
                 vec3 euler, eng::MaterialKind material) {
  return Shape(name, parent, eng::Meshes::Sphere(1.0f, 12), color, at, euler, radii, material);
}

// `size.x` is the radius and `size.y` the length along +Y. `size.z` is ignored, which keeps the
// section round and lets Bone pass 0 for it.
GameObject& Tube(std::string_view name, GameObject& parent, vec3 size, vec4 color, vec3 at,
                 vec3 euler, eng::MaterialKind material) {
  return Shape(name, parent, eng::Meshes::Cylinder(1.0f, 1.0f, 12), color, at, euler,
               vec3(size.x, size.y, size.x), material);
}

// Takes its size as Tube does: radius in x, height in y, z ignored. The tip is at the +Y end.
GameObject& Cap(std::string_view name, GameObject& parent, vec3 size, vec4 color, vec3 at,
                vec3 euler, eng::MaterialKind material) {
  return Shape(name, parent, eng::Meshes::Cone(1.0f, 1.0f, 14), color, at, euler,
               vec3(size.x, size.y, size.x), material);
}

// `from` and `to` are in the parent's space. The tube is centred between them and turned onto the
// line. Only the tube is returned, so moving it later leaves the two joint balls behind.
GameObject& Bone(std::string_view name, GameObject& parent, vec3 from, vec3 to, float radius,
                 vec4 color) {
  auto& o = Tube(name, parent, vec3(radius, glm::length(to - from), 0), color, (from + to) * 0.5f);
  o.transform().localRotation = AlongY(to - from);
  const std::string base(name);
  // The joints' balls are mostly hidden inside their neighbours: a coarse sphere will do.
  const auto joint = eng::Meshes::Sphere(1.0f, 8);
  // The balls are siblings of the tube: as its children they would take on its stretch and turn
  // into ellipsoids. They round off the ends, so bones meeting at an angle show no gap.
  Shape(base + "Start", parent, joint, color, from, vec3(0), vec3(radius));
  Shape(base + "End", parent, joint, color, to, vec3(0), vec3(radius));
  return o;
}

// The wide base is at `from` and the tip at `to`, so swapping them makes the spike point inwards.
// Unlike Bone it adds no balls, and the base is usually sunk into another part.
GameObject& Spike(std::string_view name, GameObject& parent, vec3 from, vec3 to, float radius,
                  vec4 color) {
  auto& o = Cap(name, parent, vec3(radius, glm::length(to - from), 0), color, (from + to) * 0.5f);
  o.transform().localRotation = AlongY(to - from);
  return o;
}

// Stands in for a thin skin stretched over three corners. They must not lie on one line or
// coincide: the cross product would be zero and normalizing it would give NaN.
GameObject& Membrane(std::string_view name, GameObject& parent, vec3 a, vec3 b, vec3 c,
                     vec4 color) {
  const vec3 mid = (a + b + c) / 3.0f;
  const vec3 u = glm::normalize(b - a);
  const vec3 n = glm::normalize(glm::cross(b - a, c - a));
  // The order u cross n makes (u, n, v) right-handed, as quat_cast needs; the reverse order would
  // give a mirror image, which no rotation can express.
  const vec3 v = glm::cross(u, n);
  float su = 0, sv = 0;
  // The largest distance from the middle along either axis becomes a radius. For corners (0,0,0),
  // (3,0,0) and (0,0,3) the middle is (1,0,1) and both extents are 2, giving radii of 2.1 after
  // the 5% margin.
  for (const vec3& p : {a, b, c}) {
    su = std::max(su, std::abs(glm::dot(p - mid, u)));
    sv = std::max(sv, std::abs(glm::dot(p - mid, v)));
  }
  // A flattened sphere whose axes are the triangle's: x along a to b, y its normal.
  auto& o = Ball(name, parent, vec3(su * 1.05f, 0.04f, sv * 1.05f), color, mid);
  o.transform().localRotation = glm::quat_cast(glm::mat3(u, n, v));
  return o;
}

// `at` is the eye on the +x side; the other one mirrors it. The pupil is centred 0.7 radii forward
// and is 0.45 in radius, so it reaches 1.15 radii and shows in front of the eyeball.
void Eyes(GameObject& head, vec3 at, float radius, vec4 color) {
  for (float side : {-1.0f, 1.0f}) {
    const vec3 p(at.x * side, at.y, at.z);
    Ball(side < 0 ? "EyeL" : "EyeR", head, vec3(radius), color, p, vec3(0),
         eng::MaterialKind::Emissive);
    Ball(side < 0 ? "PupilL" : "PupilR", head, vec3(radius * 0.45f), vec4(0.05f, 0.03f, 0.02f, 1),
         p + vec3(0, 0, radius * 0.7f));
  }
}

// The flame runs along the pivot's +Z from `at`, so `euler` aims it. Widths and speeds scale with
// `length`: at 8 the jet is 1.28 in radius at its far end.
GameObject& Flame(std::string_view name, GameObject& parent, vec3 at, vec3 euler, float length,
                  vec4 color) {
  auto& fx = Pivot(name, parent, at, euler);
  fx.SetActive(false);  // effects start hidden; their owner shows them
  const vec4 core = glm::mix(color, vec4(1.0f, 0.95f, 0.6f, 1.0f), 0.6f);
  // The cones lie along +Z, tip at the mouth: a cone's apex is its +Y end, turned to -Z.
  Cap("Jet", fx, vec3(length * 0.16f, length, length * 0.16f), WithAlpha(color, 0.55f),
      vec3(0, 0, length * 0.5f), vec3(-90, 0, 0), eng::MaterialKind::Emissive);
  Cap("Core", fx, vec3(length * 0.07f, length * 0.6f, length * 0.07f), WithAlpha(core, 0.8f),
      vec3(0, 0, length * 0.3f), vec3(-90, 0, 0), eng::MaterialKind::Emissive);
  // At twice the length per second for 0.45 s, a particle covers about 0.9 of the flame, so the
  // sparks fade out near the end of the cones.
  auto& ps = Emitter(fx, 70, 0.45f, length * 2.0f, length * 0.14f, 12, WithAlpha(core, 0.95f),
                     vec4(vec3(color) * 0.6f, 0.0f));
  ps.gravityModifier = -0.15f;  // hot gas rises
  return fx;
}

GameObject& Wind(std::string_view name, GameObject& parent, vec3 at, float length, vec4 color) {
  auto& fx = Pivot(name, parent, at);
  fx.SetActive(false);  // effects start hidden; their owner shows them
  for (int i = 0; i < 4; ++i) {
    // `t` runs from 0.25 to 1, so the rings grow and spread along the funnel. With a length of 10
    // their radii go from 1.05 to 2.7 and their distances from 2 to 8, while the alpha falls from
    // 0.22 to 0.10.
    const float t = static_cast<float>(i + 1) / 4.0f;
    const float r = 0.5f + t * length * 0.22f;
    // A short open-ended cylinder reads as a ring when it is this thin and see-through.
    Tube("Ring" + std::to_string(i), fx, vec3(r, 0.12f, r),
         WithAlpha(color, 0.22f - 0.04f * static_cast<float>(i)), vec3(0, 0, t * length * 0.8f),
         vec3(90, 0, 0), eng::MaterialKind::Emissive);
  }
  Cap("Funnel", fx, vec3(length * 0.32f, length, length * 0.32f), WithAlpha(color, 0.18f),
      vec3(0, 0, length * 0.5f), vec3(-90, 0, 0), eng::MaterialKind::Emissive);
  Emitter(fx, 90, 0.6f, length * 1.6f, 0.5f, 28, WithAlpha(color, 0.8f), WithAlpha(color, 0.0f));
  return fx;
}

// A narrow, nearly white core inside a see-through sheath. The tubes are centred on their length,
// so shifting them by half of it makes the beam start at `at` and run along +Z.
GameObject& Beam(std::string_view name, GameObject& parent, vec3 at, float length, float radius,
                 vec4 color) {
  auto& fx = Pivot(name, parent, at);
  fx.SetActive(false);  // effects start hidden; their owner shows them
  const vec4 core = glm::mix(color, vec4(1.0f), 0.7f);
  Tube("Core", fx, vec3(radius * 0.45f, length, radius * 0.45f), core, vec3(0, 0, length * 0.5f),
       vec3(90, 0, 0), eng::MaterialKind::Emissive);
  Tube("Sheath", fx, vec3(radius, length, radius), WithAlpha(color, 0.4f),
       vec3(0, 0, length * 0.5f), vec3(90, 0, 0), eng::MaterialKind::Emissive);
  Ball("Muzzle", fx, vec3(radius * 1.8f), WithAlpha(core, 0.7f), vec3(0), vec3(0),
       eng::MaterialKind::Emissive);
  // These sparks live 0.3 s at speed 6, so they stay within about 1.8 of the muzzle whatever the
  // beam's length.
  Emitter(fx, 60, 0.3f, 6, radius * 1.2f, 60, WithAlpha(core, 1.0f), WithAlpha(color, 0.0f));
  return fx;
}

// Two nested spheres, a bright one and a fainter one 1.7 times as large, give the flash a soft
// edge. The wide cone throws the sparks outwards instead of in a jet.
GameObject& Burst(std::string_view name, GameObject& parent, vec3 at, float radius, vec4 color) {
  auto& fx = Pivot(name, parent, at);
  fx.SetActive(false);  // effects start hidden; their owner shows them
  const vec4 core = glm::mix(color, vec4(1.0f), 0.6f);
  Ball("Flash", fx, vec3(radius), WithAlpha(core, 0.75f), vec3(0), vec3(0),
       eng::MaterialKind::Emissive);
  Ball("Glow", fx, vec3(radius * 1.7f), WithAlpha(color, 0.3f), vec3(0), vec3(0),
       eng::MaterialKind::Emissive);
  Emitter(fx, 120, 0.35f, 9, radius * 0.5f, 80, WithAlpha(core, 1.0f), WithAlpha(color, 0.0f));
  return fx;
}

// `at` is a point on the ground. The disc is raised so that its underside sits 0.01 above it and
// does not coincide with the floor, and the rim stands from 0 to 0.5.
GameObject& Shockwave(std::string_view name, GameObject& parent, vec3 at, float radius,
                      vec4 color) {
  auto& fx = Pivot(name, parent, at);
  fx.SetActive(false);  // effects start hidden; their owner shows them
  Tube("Disc", fx, vec3(radius, 0.08f, radius), WithAlpha(color, 0.45f), vec3(0, 0.05f, 0), vec3(0),
       eng::MaterialKind::Emissive);
  Tube("Rim", fx, vec3(radius * 1.25f, 0.5f, radius * 1.25f), WithAlpha(color, 0.2f),
       vec3(0, 0.25f, 0), vec3(0), eng::MaterialKind::Emissive);
  // The emitter gets its own pivot, turned so that its forward axis points up; turning the
  // effect's root instead would tip over the disc and rim as well.
  auto& dust = Pivot("Dust", fx, vec3(0, 0.3f, 0), vec3(-90, 0, 0));
  auto& ps = Emitter(dust, 140, 0.8f, radius * 2.5f, 0.9f, 85, vec4(0.75f, 0.68f, 0.55f, 0.8f),
                     vec4(0.6f, 0.55f, 0.45f, 0.0f));
  ps.gravityModifier = 0.3f;
  return fx;
}

// The name is fixed, because enemy_parts::kRexFire looks for "fire". Unlike the other effects it
// is not hidden: the object stays active and the particle system waits to be started.
eng::ParticleSystem& Burning(GameObject& parent, vec3 at, float size, vec4 color) {
  // Forward turned to +Y: the flames rise.
  auto& fx = Pivot("fire", parent, at, vec3(-90, 0, 0));
  auto& ps =
      Emitter(fx, 45, 0.7f, 2.2f, size, 35, WithAlpha(color, 0.95f), vec4(0.3f, 0.05f, 0.0f, 0.0f));
  // One run of 3 s with no repeat. Without playOnAwake off, the enemy would burn from the moment
  // it appears.
  ps.duration = 3.0f;
  ps.loop = false;
  ps.playOnAwake = false;
  ps.gravityModifier = -0.1f;
  return ps;
}

eng::Image& HealthBar(GameObject& parent, float height, float width, vec4 fill) {
  // A world canvas's face reads from behind its forward axis: turned half round, the bar reads
  // from in front of the monster, and lookAtCam keeps it turned to the camera from there on.
  auto& bar = Pivot("HPbar", parent, vec3(0, height, 0), vec3(0, 180, 0));
  bar.AddComponent<lookAtCam>();
  bar.AddComponent<WorldBarView>();
  auto& canvas = bar.AddComponent<eng::Canvas>();
  canvas.renderMode = eng::CanvasRenderMode::WorldSpace;
  // The height follows from the width: a bar 4 wide is 0.48 high.
  const glm::vec2 size(width, width * 0.12f);
  bar.AddComponent<eng::RectTransform>().sizeDelta = size;
  auto element = [&](std::string_view name, glm::vec2 s, vec4 color) -> eng::Image& {
    auto& o = GameObject::Create(name, &bar);
    o.AddComponent<eng::RectTransform>().sizeDelta = s;
    auto& image = o.AddComponent<eng::Image>();
    image.color = color;
    // The bar is for display only, so its images should not catch pointer hits.
    image.raycastTarget = false;
    return image;
  };
  // Grows by 4% of the width in both directions, which leaves an even dark border: a 4 by 0.48 bar
  // gets a 4.16 by 0.64 backing.
  element("Back", size + glm::vec2(width * 0.04f), vec4(0.05f, 0.05f, 0.05f, 0.85f));
  auto& hp = element("HP", size, fill);
  // As a filled image the bar can shrink by its fill amount alone, without a change of size or
  // position. It starts full.
  hp.type = eng::ImageType::Filled;
  hp.fillMethod = eng::FillMethod::Horizontal;
  hp.fillOrigin = 0;
  hp.SetFillAmount(1.0f);
  auto& look = bar.AddComponent<HealthBarLook>();
  // The look component keeps a plain pointer to the "HP" image, which is a child of the same bar;
  // replacing that child means setting this again.
  look.fill = &hp;
  return hp;
}

// Walks the tree as it stands now. Children attached afterwards do not get the layer, so call it
// once the tree is complete.
void SetLayerDeep(GameObject& root, int layer) {
  root.SetLayer(layer);
  for (eng::Transform* child : root.transform().children())
    SetLayerDeep(child->gameObject(), layer);
}

// A factor below 1 darkens and one above 1 brightens. Channels are held to 0..1 and the alpha is
// kept: (0.8, 0.4, 0.2) at 0.75 becomes (0.6, 0.3, 0.15).
vec4 Shade(vec4 color, float factor) {
  return vec4(glm::clamp(vec3(color) * factor, vec3(0.0f), vec3(1.0f)), color.a);
}

}  // namespace model
