/*
 * Turns a collider's shape description and scale into a Bullet shape and the offset from the
 * collider's pivot to that shape's centre. Boxes, spheres and capsules with equal measures share
 * one shape, which lives as long as something outside the world's weak list holds it; planes and
 * terrains get their own. ObjectPose then applies the stored offset to the last recorded pose, so
 * the shape must be built before the pose is asked for.
 */
#include "platform/physics/bullet/BulletWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/Convert.h"

namespace eng {

using bt::Pose;
using bt::ToBt;
using bt::ToGlm;

namespace {

// Shared shapes' counts live beside them in Bullet's heap, as the shapes themselves do.
template <class T>
struct BulletHeap {
  using value_type = T;
  BulletHeap() = default;
  // std::shared_ptr rebinds the allocator to its own count block type, which takes this
  // conversion.
  template <class U>
  BulletHeap(const BulletHeap<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(btAlignedAlloc(n * sizeof(T), 16)); }
  void deallocate(T* p, size_t) { btAlignedFree(p); }
  template <class U>
  bool operator==(const BulletHeap<U>&) const {
    return true;
  }
};

glm::vec3 Abs(const glm::vec3& v) {
  return glm::vec3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}

}  // namespace

void BulletWorld::BuildShape(ColliderProxy& p) {
  const ShapeDesc& d = p.desc;
  const glm::vec3 s = Abs(p.scale);
  p.childShape.reset();
  // The offset keeps the scale's sign while the sizes drop it: a centre at x = 1 under scale -2
  // moves to -2, on the mirrored side.
  p.offset = d.center * p.scale;
  switch (d.kind) {
    case ShapeKind::Box:
      p.shape = SharedShape(Solid::Box, ToBt(glm::max(Abs(d.size) * s * 0.5f, 1e-4f)));
      break;
    case ShapeKind::Sphere: {
      // A Bullet sphere cannot be squashed, so the largest scale wins: radius 0.5 under (1, 2, 3)
      // gives 1.5.
      const float r = std::max(d.radius * std::max({s.x, s.y, s.z}), 1e-4f);
      p.shape = SharedShape(Solid::Sphere, btVector3(r, 0, 0));
      break;
    }
    case ShapeKind::Capsule: {
      const int axis = std::clamp(d.direction, 0, 2);
      const float along = s[axis];
      const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      const float r = std::max(d.radius * across, 1e-4f);
      // The height includes both caps, but Bullet wants the part between them: height 2 with
      // radius 0.5 leaves 1. A height below the diameter leaves 0, in effect a sphere.
      const float cylinder = std::max(d.height * along - 2.0f * r, 0.0f);
      constexpr Solid kCapsules[] = {Solid::CapsuleX, Solid::CapsuleY, Solid::CapsuleZ};
      p.shape = SharedShape(kCapsules[axis], btVector3(r, cylinder, 0));
      break;
    }
    case ShapeKind::Plane:
      p.shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
      p.offset = glm::vec3(0.0f);
      break;
    case ShapeKind::Terrain: {
      const HeightField* f = d.heights.get();
      if (!f || f->cellsX < 1 || f->cellsZ < 1) {
        p.shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
        p.offset = glm::vec3(0.0f);
        break;
      }
      // Bullet reads the heights in place without copying them, so they must outlive the shape and
      // number (cellsX + 1) * (cellsZ + 1).
      const auto [lo, hi] = std::minmax_element(f->heights.begin(), f->heights.end());
      // Bullet centres the field on its box; the collider's pivot is the field's corner.
      auto field = std::make_unique<btHeightfieldTerrainShape>(
          f->cellsX + 1, f->cellsZ + 1, f->heights.data(), 1.0f, *lo, *hi, 1, PHY_FLOAT, false);
      field->setLocalScaling(btVector3(f->cellSize * s.x, s.y, f->cellSize * s.z));
      // Ten cells of size 2 at scale 1 span -10 to 10 around Bullet's centre, so an x offset of 10
      // puts the corner on the pivot.
      p.offset = glm::vec3(f->cellsX * f->cellSize * s.x * 0.5f, (*lo + *hi) * 0.5f * s.y,
                           f->cellsZ * f->cellSize * s.z * 0.5f);
      p.shape = std::move(field);
      break;
    }
  }
}

std::shared_ptr<btCollisionShape> BulletWorld::SharedShape(Solid kind, const btVector3& size) {
  Shared* free = nullptr;
  for (Shared& entry : shapes_) {
    // Measures must match exactly. A matching entry whose shape is gone fails to lock and may be
    // reused below.
    if (entry.kind == kind && entry.size == size)
      if (std::shared_ptr<btCollisionShape> shape = entry.shape.lock()) return shape;
    if (!free && entry.shape.expired()) free = &entry;
  }
  btCollisionShape* made = nullptr;
  switch (kind) {
    case Solid::Box:
      made = new btBoxShape(size);
      break;
    case Solid::Sphere:
      made = new btSphereShape(size.x());
      break;
    case Solid::CapsuleX:
      made = new btCapsuleShapeX(size.x(), size.y());
      break;
    case Solid::CapsuleY:
      made = new btCapsuleShape(size.x(), size.y());
      break;
    case Solid::CapsuleZ:
      made = new btCapsuleShapeZ(size.x(), size.y());
      break;
  }
  std::shared_ptr<btCollisionShape> shape(made, std::default_delete<btCollisionShape>(),
                                          BulletHeap<btCollisionShape>());
  // The list grows only after the search, so no pointer into it is held across a reallocation.
  if (!free) free = &shapes_.emplace_back();
  *free = {kind, size, shape};
  return shape;
}

// The offset is already scaled, so it only needs turning: (1, 0, 0) under a 90 degree turn about y
// becomes (0, 0, -1).
btTransform BulletWorld::ObjectPose(const ColliderProxy& p) const {
  return Pose(p.lastPos + p.lastRot * p.offset, p.lastRot);
}

}  // namespace eng
