/*
 * Keeps one enemy locked for the player, turns the player onto it during attacks and floats a
 * marker over its head. The lock requests search the tagged enemies by their place on screen and
 * hand the winner to Set, through which locks and unlocks pass, so the marker and the recorded
 * event follow the target. Update drops a target that no longer qualifies before any turning;
 * LateUpdate then places the marker. The static instance lets other code ask for the current
 * target without a reference.
 */
#include "combat/TargetLock.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "combat/FightTarget.h"
#include "platform/Engine.h"
#include "platform/EngineEvents.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ai/NpcAi.h"
#include "platform/anim/Animator.h"
#include "platform/controls/Smoothing.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"

eng::Ref<TargetLock> TargetLock::instance_;

namespace {

constexpr std::array<const char*, 2> kEnemyTags = {"EnemyAi", "SmallAI"};
// The attacks' animator flags: while one is set the player turns onto the locked enemy.
constexpr std::array<const char*, 4> kAttackFlags = {"MeleAttack", "JumpAttack", "BeamAttack",
                                                     "FireAttack"};

// The active test covers both kinds of enemy; one without a FightTarget is then judged by its AI
// alone, and an object with neither cannot be locked.
bool IsLive(const eng::GameObject& o) {
  if (!o.activeInHierarchy() || o.destroyPending()) return false;
  if (const FightTarget* f = FightTarget::Of(o)) return f->IsLive();
  const auto* ai = o.GetComponent<eng::NpcAi>();
  return ai && ai->isActiveAndEnabled() && !ai->isDead();
}

// Where the enemy's body is drawn: halfway up to its head.
glm::vec3 BodyCentre(const eng::GameObject& o) {
  // A base at height 0 with heads averaging 4 gives a centre at 2; heads held off to one side pull
  // it sideways too.
  const glm::vec3 base = o.transform().position();
  if (const FightTarget* f = FightTarget::Of(o)) return (base + f->HeadPoint()) * 0.5f;
  return base + glm::vec3(0.0f, 1.0f, 0.0f);
}

// Height is left out, so an enemy on a ledge or in the air is not farther away for it.
float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

void TargetLock::Awake() {
  instance_ = this;
  for (size_t i = 0; i < kAttackFlags.size(); ++i)
    attackIds_[i] = eng::Animator::StringToHash(kAttackFlags[i]);
}

void TargetLock::OnDisable() {
  // Also hides the marker, which LateUpdate would no longer move while this is disabled.
  Unlock();
}

void TargetLock::OnDestroy() {
  // A later Awake may have registered another instance, which must not be cleared here.
  if (instance_.Get() == this) instance_ = nullptr;
}

TargetLock* TargetLock::instance() {
  return instance_.Get();
}

eng::GameObject* TargetLock::Current() {
  const TargetLock* lock = instance_.Get();
  return lock && lock->isActiveAndEnabled() ? lock->target_.Get() : nullptr;
}

bool TargetLock::Holds(const eng::GameObject& enemy) const {
  return IsLive(enemy) &&
         FlatDistance(enemy.transform().position(), transform().position()) <= dropRange;
}

void TargetLock::Set(eng::GameObject* enemy) {
  // Choosing the enemy already held keeps the marker's motion going and records no second event.
  if (target_.Get() == enemy) return;
  target_ = enemy;
  bob_ = 0.0f;
  eng::SetActive(marker, enemy != nullptr);
  if (eng::EngineEvents::HasListeners())
    eng::EngineEvents::Record("lock", {{"path", enemy ? nlohmann::json(enemy->Path()) : nullptr}});
}

void TargetLock::Unlock() {
  Set(nullptr);
}

void TargetLock::ToggleLock() {
  if (target_) {
    Unlock();
    return;
  }
  LockNearestToCentre();
}

bool TargetLock::LockNearestToCentre() {
  // No tapRadius applies here: the enemy closest to the centre wins even near the screen's edge.
  eng::GameObject* best = NearestOnScreen(glm::vec2(0.5f), nullptr);
  if (!best) return false;
  Set(best);
  return true;
}

bool TargetLock::LockAt(float x, float y) {
  float distance = 0.0f;
  eng::GameObject* best = NearestOnScreen(glm::vec2(x, y), &distance);
  // Without a camera the search leaves the distance at 0, so the null test is needed beside the
  // radius test.
  if (!best || distance > tapRadius) return false;
  Set(best);
  return true;
}

eng::GameObject* TargetLock::NearestOnScreen(glm::vec2 point, float* distance) const {
  const eng::Camera* camera = eng::Camera::main();
  if (!camera) return nullptr;
  const float w = static_cast<float>(eng::Screen::width());
  const float h = static_cast<float>(eng::Screen::height());
  if (w <= 0.0f || h <= 0.0f) return nullptr;
  const glm::vec3 from = transform().position();
  eng::GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const char* tag : kEnemyTags)
    for (eng::GameObject* o : eng::Engine::Get().FindWithTag(tag)) {
      // Taking a lock is limited by range, while keeping it is limited by dropRange in Holds.
      if (!IsLive(*o) || FlatDistance(o->transform().position(), from) > range) continue;
      const glm::vec3 s = camera->WorldToScreenPoint(BodyCentre(*o));
      // A point behind the camera can still yield screen coordinates, so depth has to rule it out.
      if (s.z <= camera->nearClipPlane) continue;
      // Screen heights, so a tap's reach is the same on a wide phone as on a narrow one.
      const glm::vec2 at(s.x / h, (h - s.y) / h);
      // The point's x is a share of the width: on a 2000 by 1000 screen 0.5 becomes 1.0, and an
      // enemy level with it at pixel 1200 scores 0.2.
      const float score = glm::length(at - glm::vec2(point.x * w / h, point.y));
      if (score < bestScore) bestScore = score, best = o;
    }
  if (distance) *distance = bestScore;
  return best;
}

void TargetLock::Update() {
  eng::GameObject* enemy = target_.Get();
  if (target_ && (!enemy || !Holds(*enemy))) {
    Unlock();
    return;
  }
  if (enemy) TurnWhileAttacking(*enemy, eng::Time::deltaTime());
}

void TargetLock::TurnWhileAttacking(const eng::GameObject& enemy, float dt) {
  if (!animator_) animator_ = gameObject().GetComponent<eng::Animator>();
  const eng::Animator* animator = animator_.Get();
  if (!animator) return;
  bool attacking = false;
  for (int id : attackIds_) attacking = attacking || animator->GetBool(id);
  if (!attacking) return;
  const glm::vec3 d = enemy.transform().position() - transform().position();
  // Less than a millimetre apart on the ground there is no usable direction to face.
  if (d.x * d.x + d.z * d.z < 1e-6f) return;
  // Yaw 0 faces +z and 90 faces +x, hence x before z; an offset of (3, 0, 3) gives 45.
  const float want = glm::degrees(std::atan2(d.x, d.z));
  const float yaw = transform().eulerAngles().y;
  const float delta = eng::Smoothing::DeltaAngle(yaw, want);
  const float step = turnSpeed * dt;
  // With a step of 6 degrees, a delta of -20 turns by -6, while a delta of 4 turns by 4 and lands
  // without overshooting.
  const float turn = std::fabs(delta) <= step ? delta : std::copysign(step, delta);
  transform().SetRotation(eng::EulerToQuat(glm::vec3(0.0f, yaw + turn, 0.0f)));
}

void TargetLock::LateUpdate() {
  eng::GameObject* m = marker.Get();
  eng::GameObject* enemy = target_.Get();
  if (!m || !enemy) return;
  bob_ += eng::Time::deltaTime();
  const FightTarget* f = FightTarget::Of(*enemy);
  const glm::vec3 head =
      f ? f->HeadPoint() : enemy->transform().position() + glm::vec3(0.0f, 2.0f, 0.0f);
  // Swings 0.25 either side of markerLift, about once in 1.26 seconds.
  const float lift = markerLift + 0.25f * std::sin(bob_ * 5.0f);
  m->transform().SetPosition(head + glm::vec3(0.0f, lift + (f ? f->headRadius : 0.0f), 0.0f));
  // The half turn about x flips the marker over; it spins once in three seconds.
  m->transform().SetRotation(eng::EulerToQuat(glm::vec3(180.0f, bob_ * 120.0f, 0.0f)));
}

void TargetLock::Describe(nlohmann::json& entry) const {
  eng::Behaviour::Describe(entry);
  const eng::GameObject* enemy = target_.Get();
  entry["lock"] = enemy ? nlohmann::json(enemy->Path()) : nlohmann::json(nullptr);
}

const eng::OpTable& TargetLock::Ops() const {
  static const eng::OpTable table{
      eng::Op<&TargetLock::ToggleLock>("ToggleLock"),
      eng::Op<&TargetLock::LockNearestToCentre>("LockNearestToCentre"),
      eng::Op<&TargetLock::LockAt>("LockAt"),
      eng::Op<&TargetLock::Unlock>("Unlock"),
  };
  return table;
}
