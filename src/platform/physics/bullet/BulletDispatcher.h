// The collision dispatcher of a BulletWorld. Bullet calls the near callback as a plain function;
// this lets it find the world it dispatches for.
#pragma once

#include <btBulletCollisionCommon.h>

namespace eng {

class BulletWorld;

class BulletDispatcher final : public btCollisionDispatcher {
 public:
  BulletDispatcher(btCollisionConfiguration* config, BulletWorld& w)
      : btCollisionDispatcher(config), world(w) {}
  BulletWorld& world;
};

}  // namespace eng
