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

glm::vec3 Abs(const glm::vec3& v) {
  return glm::vec3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}

}  // namespace

void BulletWorld::BuildShape(ColliderProxy& p) {
  const ShapeDesc& d = p.desc;
  const glm::vec3 s = Abs(p.scale);
  p.childShape.reset();
  p.offset = d.center * p.scale;
  switch (d.kind) {
    case ShapeKind::Box:
      p.shape = std::make_unique<btBoxShape>(ToBt(glm::max(Abs(d.size) * s * 0.5f, 1e-4f)));
      break;
    case ShapeKind::Sphere:
      p.shape =
          std::make_unique<btSphereShape>(std::max(d.radius * std::max({s.x, s.y, s.z}), 1e-4f));
      break;
    case ShapeKind::Capsule: {
      const int axis = std::clamp(d.direction, 0, 2);
      const float along = s[axis];
      const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      const float r = std::max(d.radius * across, 1e-4f);
      const float cylinder = std::max(d.height * along - 2.0f * r, 0.0f);
      if (axis == 0) p.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      if (axis == 1) p.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      if (axis == 2) p.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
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
      const auto [lo, hi] = std::minmax_element(f->heights.begin(), f->heights.end());
      // Bullet centres the field on its box; the collider's pivot is the field's corner.
      auto field = std::make_unique<btHeightfieldTerrainShape>(
          f->cellsX + 1, f->cellsZ + 1, f->heights.data(), 1.0f, *lo, *hi, 1, PHY_FLOAT, false);
      field->setLocalScaling(btVector3(f->cellSize * s.x, s.y, f->cellSize * s.z));
      p.offset = glm::vec3(f->cellsX * f->cellSize * s.x * 0.5f, (*lo + *hi) * 0.5f * s.y,
                           f->cellsZ * f->cellSize * s.z * 0.5f);
      p.shape = std::move(field);
      break;
    }
  }
}

btTransform BulletWorld::ObjectPose(const ColliderProxy& p) const {
  return Pose(p.lastPos + p.lastRot * p.offset, p.lastRot);
}

}  // namespace eng
