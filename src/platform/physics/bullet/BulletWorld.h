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
#include "platform/physics/bullet/CrowdBroadphase.h"
#include "platform/physics/bullet/CrowdDynamicsWorld.h"
#include "platform/physics/bullet/JointProxy.h"
#include "platform/physics/bullet/ProxyPool.h"
#include "platform/physics/bullet/RoundShapes.h"
#include "platform/physics/bullet/RunGrid.h"

namespace eng {

class Behaviour;
class Collider;
class Rigidbody;
class CharacterController;
class CharacterJoint;
class GameObject;

class BulletWorld {
 public:
  BulletWorld();
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  btDiscreteDynamicsWorld& world() { return *world_; }
  CrowdBroadphase& broadphase() { return *broadphase_; }

  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void AddJoint(CharacterJoint& j);
  void RemoveJoint(CharacterJoint& j);

  // A collider, body or joint now exists (its Awake) or no longer does: the world keeps a
  // record ready for each one not in it, made while the scene is built.
  enum class Record { Collider, Body, Joint };
  void Expect(Record kind);
  void Forget(Record kind);
  // The same for a component's Awake and end, in the current world (made if need be); the
  // flag says whether it was counted, so the end only forgets what was expected.
  static void ExpectIn(Record kind, bool& counted);
  static void ForgetIn(Record kind, bool counted);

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
  // The object a Bullet object belongs to (a collider's or a body's), or null.
  static const GameObject* OwnerOf(const btCollisionObject* o);

  // Moves a controller's own object to its new pose (Move keeps Bullet in step at once).
  void PlaceController(ColliderProxy& p, const glm::vec3& pos, const glm::quat& rot);

  // Applies one body's edited fields and pose now (a push right after turning a kinematic
  // ragdoll dynamic must meet a dynamic body).
  void SyncBody(BodyProxy& b);

  size_t colliderCount() const { return colliders_.size(); }
  size_t jointCount() const { return joints_.size(); }

 private:
  void Configure(ColliderProxy& p);
  void BuildShape(ColliderProxy& p);
  // The box, sphere or capsule of these measures (half extents; radius; radius and cylinder
  // length), shared with every collider that has it.
  enum class Solid { Box, Sphere, CapsuleX, CapsuleY, CapsuleZ };
  std::shared_ptr<btCollisionShape> SharedShape(Solid kind, const btVector3& size);
  void AddObject(ColliderProxy& p);
  void RemoveObject(ColliderProxy& p);
  // Bullet's box update for a standalone collider just placed or reshaped.
  void UpdateBox(ColliderProxy& p);
  void AttachPart(ColliderProxy& p, BodyProxy& b);
  void DetachPart(ColliderProxy& p);
  void RebuildBody(BodyProxy& b);
  void RemoveBodyObject(BodyProxy& b);
  void ApplyBodySettings(BodyProxy& b);
  // What a collider's role and shape are now, read from its component and transform.
  struct Asked {
    bool trigger = false;
    bool detect = false;
    bool wantsBody = false;
    ShapeDesc desc;
    glm::vec3 scale{1.0f};
  };
  Asked Ask(const ColliderProxy& p) const;
  // A new role (trigger, detecting, part of a body) rebuilds the collider from scratch.
  static bool RoleDiffers(const ColliderProxy& p, const Asked& a);
  // A collider whose record the sync must bring up to date, and where it stands now.
  struct Changed {
    size_t slot = 0;        // in the world's list
    bool reshaped = false;  // a new role or shape: asked again when applied
    int layer = 0;
    glm::vec3 pos{0.0f};
    glm::quat rot{1.0f, 0.0f, 0.0f, 0.0f};
  };
  // Whether the collider's record differs from what it asks for: what SyncCollider applies.
  bool Check(const ColliderProxy& p, Changed& c) const;
  void SyncCollider(ColliderProxy& p, const Changed& c);
  void Refilter();
  BodyProxy* BodyFor(const Collider& c) const;
  btTransform ObjectPose(const ColliderProxy& p) const;
  // Gives the collider a new serial: its trigger pairs from before no longer match.
  void Renew(ColliderProxy& p) { p.serial = ++serials_; }
  void SyncJoints();
  void BuildJoint(JointProxy& j, btRigidBody* a, btRigidBody* b);
  void DropJoint(JointProxy& j);
  void DropJointsOf(const btRigidBody* body);
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info);
  // Records the pair when both colliders stand alone, one is a trigger, and they touch.
  void RecordIfTouching(const ColliderProxy& p0, const ColliderProxy& p1);
  // Whether two standalone colliders touch, as far as the dispatcher would test them.
  bool Touching(const ColliderProxy& p0, const ColliderProxy& p1);
  void AddPair(const ColliderProxy& p0, const ColliderProxy& p1);
  // The crowd's trigger pairs, which Bullet never sees: each trigger against the characters
  // whose boxes overlap it, but for pairs of two settled members (CrowdBroadphase::Settled),
  // which are carried over from the last step as they were. Members that are not settled look
  // for the others in a filing of what they can pair with: the work follows the members that
  // move.
  void CrowdTriggerPairs();
  void CollectTriggerPairs();

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<CrowdBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<CrowdDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  // A removal moves the last proxy into the freed slot: unloading thousands of colliders stays
  // linear. The order is still the same run to run, and with it every result.
  std::vector<std::unique_ptr<ColliderProxy>> colliders_;
  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  std::vector<std::unique_ptr<JointProxy>> joints_;
  // Records of what left the world or has yet to enter it, reused by the next to enter:
  // switching hit volumes, hiding enemies and a ragdoll's first fall allocate nothing of ours.
  ProxyPool<ColliderProxy> spareColliders_;
  ProxyPool<BodyProxy> spareBodies_;
  ProxyPool<JointProxy> spareJoints_;
  std::vector<ColliderProxy*> parting_;  // a body's parts while it leaves the world
  struct Shared {
    Solid kind = Solid::Box;
    btVector3 size;
    std::weak_ptr<btCollisionShape> shape;
  };
  std::vector<Shared> shapes_;    // every box, sphere and capsule made; an expired entry is reused
  std::vector<Changed> changed_;  // what the sync found, applied in the list's order
  static constexpr size_t kPartsRoom = 4;     // colliders a body's record has room for
  static constexpr size_t kPartingRoom = 32;  // more parts than any body of ours has
  uint32_t serials_ = 0;
  std::array<uint32_t, 32> layerMasks_;
  bool refilter_ = false;

  // Trigger pairs as (lower handle, higher handle) of the two colliders with their serials,
  // sorted. A pair in `current_` but not `previous_` is an entry. A collider that leaves the
  // world comes back with a new serial, so being inside again enters again.
  struct Pair {
    static constexpr uint32_t kNoSlot = 0xffffffffu;
    HandleId a, b;
    uint32_t sa = 0, sb = 0;
    // A pair of crowd members: their places in the broadphase's records, from which a pair of
    // two settled members is carried to the next step. Not part of the pair's identity.
    uint32_t trigger = kNoSlot, character = kNoSlot;
    bool Same(const Pair& o) const { return a == o.a && b == o.b && sa == o.sa && sb == o.sb; }
  };
  static Pair MakePair(HandleId h0, uint32_t s0, HandleId h1, uint32_t s1);
  // `current_` holds the pairs found this step, `previous_` those of the last, then the
  // pairs carried over from them joined with those found.
  std::vector<Pair> previous_, current_;
  // The crowd's characters, and its settled triggers, filed for the pass, each box with its
  // member's place; and whether each place is settled, for the pairs carried over.
  RunGrid characterRuns_, triggerRuns_;
  std::vector<uint8_t> settledCharacters_, settledTriggers_;
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entries_;
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> delivering_;
  std::vector<Ref<Behaviour>> receivers_;
};

}  // namespace eng
