// The world's record of one CharacterJoint: its Bullet constraint, if both ends are live, and
// the two Bullet bodies it was made for, so a rebuilt body is noticed and the joint remade.
#pragma once

#include <cstddef>
#include <memory>

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

namespace eng {

class CharacterJoint;

class JointProxy {
 public:
  CharacterJoint* joint = nullptr;
  size_t slot = 0;  // index in the world's joint list
  std::unique_ptr<btTypedConstraint> constraint;
  const btRigidBody* a = nullptr;  // what `constraint` joins; b null: the world
  const btRigidBody* b = nullptr;
};

}  // namespace eng
