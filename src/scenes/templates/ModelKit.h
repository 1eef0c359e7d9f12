// Building blocks of the enemies' procedural models: parts on pivots, bones between two points,
// fire, wind and glow effects, and the world-space health bar. Every pivot rests at the identity
// rotation, so the clips in data/anim animate it by offsets alone.
#pragma once

#include <memory>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/MeshRenderer.h"

namespace eng {
class GameObject;
class Image;
class Mesh;
class ParticleSystem;
}  // namespace eng

namespace model {

using eng::GameObject;
using glm::vec3;
using glm::vec4;
using MeshPtr = std::shared_ptr<const eng::Mesh>;

// An empty child at `at` (a pivot or an effect's anchor).
GameObject& Pivot(std::string_view name, GameObject& parent, vec3 at, vec3 euler = vec3(0.0f));
// A drawn leaf: `mesh` at `at`, turned by `euler` and stretched by `scale`. Never parent
// anything to a shape: its children would inherit the stretch.
GameObject& Shape(std::string_view name, GameObject& parent, const MeshPtr& mesh, vec4 color,
                  vec3 at, vec3 euler = vec3(0.0f), vec3 scale = vec3(1.0f),
                  eng::MaterialKind material = eng::MaterialKind::Lit);
// Draws `mesh` on an existing object (one that may have children: nothing is stretched).
void Paint(GameObject& o, const MeshPtr& mesh, vec4 color,
           eng::MaterialKind material = eng::MaterialKind::Lit);
// A capsule limb hanging from a pivot at its joint, so swinging the pivot swings the whole limb.
GameObject& Limb(std::string_view name, GameObject& parent, vec3 joint, float radius, float length,
                 vec4 color);
// The shapes every model is made of, each one shared mesh stretched to `size`, so that a whole
// crowd of monsters costs a handful of draw calls: a box of `size`, a ball of radii `size`, a
// cylinder and a cone of radius size.x and height size.y.
GameObject& Block(std::string_view name, GameObject& parent, vec3 size, vec4 color, vec3 at,
                  vec3 euler = vec3(0.0f), eng::MaterialKind material = eng::MaterialKind::Lit);
GameObject& Ball(std::string_view name, GameObject& parent, vec3 radii, vec4 color, vec3 at,
                 vec3 euler = vec3(0.0f), eng::MaterialKind material = eng::MaterialKind::Lit);
GameObject& Tube(std::string_view name, GameObject& parent, vec3 size, vec4 color, vec3 at,
                 vec3 euler = vec3(0.0f), eng::MaterialKind material = eng::MaterialKind::Lit);
GameObject& Cap(std::string_view name, GameObject& parent, vec3 size, vec4 color, vec3 at,
                vec3 euler = vec3(0.0f), eng::MaterialKind material = eng::MaterialKind::Lit);
// A rounded limb from `from` to `to` (local to `parent`): a tube with a ball at each end.
GameObject& Bone(std::string_view name, GameObject& parent, vec3 from, vec3 to, float radius,
                 vec4 color);
// A cone standing on `from` with its tip at `to`: horns, claws, spikes, beaks.
GameObject& Spike(std::string_view name, GameObject& parent, vec3 from, vec3 to, float radius,
                  vec4 color);
// A thin leaf of skin filling the triangle a, b, c: wing membranes, fins.
GameObject& Membrane(std::string_view name, GameObject& parent, vec3 a, vec3 b, vec3 c, vec4 color);
// Two eyes either side of x = 0, looking along +Z.
void Eyes(GameObject& head, vec3 at, float radius, vec4 color);

// A fire jet along the anchor's +Z, `length` metres: glowing cones and flame particles.
// Inactive, as every effect starts.
GameObject& Flame(std::string_view name, GameObject& parent, vec3 at, vec3 euler, float length,
                  vec4 color);
// A gust along +Z: a widening funnel of pale rings and fast streaks.
GameObject& Wind(std::string_view name, GameObject& parent, vec3 at, float length, vec4 color);
// A beam along +Z: a bright core in a soft sheath, sparks at the muzzle.
GameObject& Beam(std::string_view name, GameObject& parent, vec3 at, float length, float radius,
                 vec4 color);
// A burst: a glowing ball and sparks flying out (a punch's impact).
GameObject& Burst(std::string_view name, GameObject& parent, vec3 at, float radius, vec4 color);
// A ring of dust and a shock disc on the ground (a landing).
GameObject& Shockwave(std::string_view name, GameObject& parent, vec3 at, float radius, vec4 color);
// The burning effect of a small enemy: flames rising for a few seconds when played. Active,
// not playing.
eng::ParticleSystem& Burning(GameObject& parent, vec3 at, float size, vec4 color);

// A world-space canvas "HPbar" at `height` over the parent, `width` metres wide, with a dark
// back and the horizontal fill "HP" (full), turned to the main camera every frame.
eng::Image& HealthBar(GameObject& parent, float height, float width, vec4 fill);

// Sets the layer of `root` and everything under it (the camera culls by each drawn object's).
void SetLayerDeep(GameObject& root, int layer);

// Shades of a content colour for a model's highlights and shadows.
vec4 Shade(vec4 color, float factor);

}  // namespace model
