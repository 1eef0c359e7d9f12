/*
 * Stores each pose relative to the parent and derives world values by walking up the parent chain
 * on every call, so nothing is cached and cost grows with depth. World setters do the reverse,
 * converting through the parent's inverse into the local fields. Parent and child links are
 * changed together in SetParent, and the order of children_ is the sibling order.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/GameObject.h"

namespace eng {

glm::quat EulerToQuat(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
  // Inverse of EulerToQuat's Y * X * Z order; angles come back in [0, 360).
  glm::mat3 m = glm::mat3_cast(q);
  // For Y * X * Z, the third column is (sin y cos x, -sin x, cos y cos x), which yields x and y;
  // row 1 of the first two columns yields z.
  float sx = -m[2][1];
  // Rounding can push the value just past 1, where asin gives NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Within about 0.8 degrees of straight up or down, cos x nears 0 and y and z turn about the
    // same axis, so z is set to 0 and y takes the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0) w += 360.0f;
    // A tiny negative angle plus 360 would otherwise read as about 360 instead of 0.
    if (w >= 359.9995f) w = 0;
    return w;
  };
  // The angles may differ from those put in while meaning the same rotation: (100, 0, 0) comes
  // back as (80, 180, 180).
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* c : children_)
    if (c->owner_.name() == name) return c;
  return nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_)
    assert(p != this && "a transform cannot become its own descendant");
  // The world pose must be read before the links change, as it depends on the old parent.
  glm::vec3 pos = position();
  glm::quat rot = rotation();
  glm::vec3 scale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    // A zero-scaled parent (a collapsed UI panel, say) has no inverse: keep the old local scale
    // on that axis rather than writing infinities into the hierarchy.
    glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    for (int axis = 0; axis < 3; ++axis)
      if (ps[axis] != 0.0f) localScale[axis] = scale[axis] / ps[axis];
  }
  // Reached for a real change of parent only, after the links and pose are final.
  owner_.OnParentChanged();
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return owner_.RootSiblingIndex();
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // The index counts places with this child already taken out. With three children, moving the
  // first to 5 clamps to 2, the end.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

glm::mat4 Transform::localToWorld() const {
  // Points are scaled first, then rotated, then moved; another order would let the scale or
  // rotation alter the offset.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                    glm::scale(glm::mat4(1.0f), localScale);
  return parent_ ? parent_->localToWorld() * local : local;
}

glm::vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
  // Cancels the parent's rotation, so that rotation() gives the world value back.
  localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

glm::vec3 Transform::eulerAngles() const {
  return QuatToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& d) {
  SetRotation(EulerToQuat(d));
}
glm::vec3 Transform::localEulerAngles() const {
  return QuatToEuler(localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& d) {
  localRotation = EulerToQuat(d);
}

glm::vec3 Transform::lossyScale() const {
  // A product per axis, which leaves out any skew from rotated, unevenly scaled parents.
  return parent_ ? parent_->lossyScale() * localScale : localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
  // Multiplying on the right turns about the object's own axes; on the left it would use the
  // parent's.
  localRotation = localRotation * EulerToQuat(eulerDegrees);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  glm::vec3 dir = target - position();
  // Closer than about a millionth of a unit there is no usable direction, and normalising a zero
  // vector gives NaN.
  if (glm::dot(dir, dir) < 1e-12f) return;
  // The left-handed form points +Z at the target, matching forward().
  SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

}  // namespace eng
