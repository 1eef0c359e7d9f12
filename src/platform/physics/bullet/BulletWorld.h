// The Bullet side of PhysicsWorld: one btDiscreteDynamicsWorld with a dbvt broadphase, the
// proxies of every collider and body in it, the sync from transforms, the trigger pair sets
// and the queries. Only files in this folder include it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/Ref.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/bullet/BodyProxy.h"
#include "platform/physics/bullet/ColliderProxy.h"

namespace eng {

class Behaviour;
class Collider;
class Rigidbody;
class CharacterController;

class BulletWorld {
 public:
  BulletWorld();
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  btDiscreteDynamicsWorld& world() { return *world_; }

  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);

  // Brings Bullet up to date with transforms and fields edited by game code since the last
  // call: moved statics and kinematic bodies, teleported dynamic bodies, changed shapes,
  // layers and trigger flags, body settings.
  void Sync();
  // One fixed step, pose write-back and the trigger pair comparison; entries are queued.
  void Step(float dt);
  // Delivers the queued entries (collected first, so callbacks cannot disturb the list).
  void DeliverTriggerEntries();

  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;
  uint32_t LayerMaskOf(int layer) const { return layerMasks_[static_cast<size_t>(layer)]; }

  // Queries, narrow phase. `out` is appended to.
  void OverlapSphere(const glm::vec3& c, float r, uint32_t mask, bool triggers,
                     std::vector<Collider*>& out, bool firstOnly);
  bool Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, uint32_t mask,
               bool triggers, RaycastHit& hit);
  bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& dir, float maxDistance,
                  uint32_t mask, bool triggers, RaycastHit& hit);

  // The collider a Bullet object (and, for compounds, child index) stands for, or null.
  static Collider* ColliderOf(const btCollisionObject* o, int childIndex = -1);
  static ColliderProxy* ProxyOf(const btCollisionObject* o);

  // Moves a controller's own object to its new pose (Move keeps Bullet in step at once).
  void PlaceController(ColliderProxy& p, const glm::vec3& pos, const glm::quat& rot);

  // Applies one body's edited fields and pose now (a push right after turning a kinematic
  // ragdoll dynamic must meet a dynamic body).
  void SyncBody(BodyProxy& b);

  size_t colliderCount() const { return colliders_.size(); }

 private:
  void Configure(ColliderProxy& p);
  void BuildShape(ColliderProxy& p);
  void AddObject(ColliderProxy& p);
  void RemoveObject(ColliderProxy& p);
  void AttachPart(ColliderProxy& p, BodyProxy& b);
  void DetachPart(ColliderProxy& p);
  void RebuildBody(BodyProxy& b);
  void RemoveBodyObject(BodyProxy& b);
  void ApplyBodySettings(BodyProxy& b);
  void SyncCollider(ColliderProxy& p);
  void Refilter();
  BodyProxy* BodyFor(const Collider& c) const;
  btTransform ObjectPose(const ColliderProxy& p) const;
  void ForgetPairs(HandleId id);
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info);
  void CollectTriggerPairs();

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  // Creation-ordered by handle so iteration, and with it every result, repeats run to run.
  std::vector<std::unique_ptr<ColliderProxy>> colliders_;
  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  std::array<uint32_t, 32> layerMasks_;
  bool refilter_ = false;

  // Trigger pairs as (lower handle, higher handle) of the two colliders, sorted. A pair in
  // `current_` but not `previous_` is an entry. Pairs of a collider that leaves the world are
  // dropped from both, so coming back inside enters again.
  struct Pair {
    HandleId a, b;
    bool operator==(const Pair&) const = default;
  };
  std::vector<Pair> previous_, current_;
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entries_;
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> delivering_;
  std::vector<Ref<Behaviour>> receivers_;
};

}  // namespace eng
