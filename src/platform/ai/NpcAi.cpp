#include "platform/ai/NpcAi.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

namespace {

constexpr float kGroundedFall = -2.0f;  // m/s pressed into the ground, as the player's mover
constexpr float kFade = 0.1f;           // seconds of cross-fade into attack, hit and death
constexpr float kRestSpeed = 0.25f;     // m/s: a launched body slower than this is settling
constexpr float kRestTime = 0.3f;       // seconds it must stay that slow to count as at rest
constexpr float kRagdollLift = 0.3f;    // share of the ragdoll push that goes upwards
// A neighbour ahead within this many separations slows the approach; within one it stops it.
constexpr float kYieldReach = 1.25f;
constexpr int kYieldRounds = 3;
constexpr size_t kYieldMost = 6;     // neighbours yielded to at once
constexpr float kWaitShare = 0.25f;  // of moveSpeed: slower than this an enemy waits instead

// Whether two values hold the same bits: the same inputs give the same results, where == would
// take -0 for 0 (whose arc tangents differ) and never take a NaN for itself.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

glm::vec3 Flat(glm::vec3 v) {
  v.y = 0.0f;
  return v;
}

// Whether `to` (flat, not normalised) lies within `angle` degrees (the whole cone) of `forward`.
bool InCone(const glm::vec3& forward, const glm::vec3& to, float angle) {
  if (angle >= 360.0f) return true;
  const float len = glm::length(to);
  const float flen = glm::length(forward);
  if (len < 1e-4f || flen < 1e-4f) return true;
  const float cosHalf = std::cos(glm::radians(std::clamp(angle, 0.0f, 360.0f) * 0.5f));
  return glm::dot(forward, to) / (len * flen) >= cosHalf - 1e-5f;
}

}  // namespace

std::string_view AiStateName(AiState state) {
  switch (state) {
    case AiState::Idle:
      return "idle";
    case AiState::Chase:
      return "chase";
    case AiState::Attack:
      return "attack";
    case AiState::HitReaction:
      return "hit";
    case AiState::Dead:
      return "dead";
  }
  return "idle";
}

void NpcAi::Awake() {
  controller_ = gameObject().GetComponent<CharacterController>();
  body_ = gameObject().GetComponent<Rigidbody>();
  health_ = startingHealth;
}

void NpcAi::OnEnable() {
  // Builders may add the controller and body after us.
  if (!controller_) controller_ = gameObject().GetComponent<CharacterController>();
  if (!body_) body_ = gameObject().GetComponent<Rigidbody>();
  // A new life, whatever the last one ended with. Builders set startingHealth after adding
  // the component, so until the first hit or frame the health follows it.
  fresh_ = true;
  health_ = startingHealth;
  state_ = AiState::Idle;
  stateTime_ = 0.0f;
  cooldown_ = 0.0f;
  nextAttack_ = 0;
  hitDone_ = true;
  verticalVelocity_ = kGroundedFall;
  restTime_ = 0.0f;
  hold_ = 0.0f;
  if (Rigidbody* rb = body_.Get()) {
    if (!bodySeen_) bodyGravity_ = rb->useGravity;
    bodySeen_ = true;
    rb->isKinematic = true;
    rb->useGravity = bodyGravity_;
  }
  crowdSlot_ = crowd_.size();
  crowd_.push_back(this);
  inCrowd_ = true;
  gridStale_ = true;
}

void NpcAi::OnDisable() {
  // Swap the last member into our slot so leaving the crowd costs the same for any size.
  assert(crowdSlot_ < crowd_.size() && crowd_[crowdSlot_] == this && "crowd slot out of step");
  crowd_[crowdSlot_] = crowd_.back();
  crowd_[crowdSlot_]->crowdSlot_ = crowdSlot_;
  crowd_.pop_back();
  inCrowd_ = false;
  gridStale_ = true;
}

void NpcAi::Start() {
  // Names are hashed once the scene has set them; the frame then works on ids only.
  if (!animator_) animator_ = gameObject().GetComponentInChildren<Animator>();
  if (!controller_) controller_ = gameObject().GetComponent<CharacterController>();
  if (!body_) body_ = gameObject().GetComponent<Rigidbody>();
  if (const Rigidbody* rb = body_.Get(); rb && !bodySeen_) {
    bodyGravity_ = rb->useGravity;
    bodySeen_ = true;
  }
  speedId_ = Animator::StringToHash(speedParameter);
  if (fresh_) health_ = startingHealth;
  fresh_ = false;
}

bool NpcAi::Gate() const {
  return !gate || gate();
}

void NpcAi::Update() {
  const float dt = Time::deltaTime();
  if (!(dt > 0.0f)) return;
  if (fresh_) health_ = startingHealth;
  fresh_ = false;
  if (hold_ > 0.0f) {
    hold_ -= dt;
    return;
  }
  Rigidbody* rb = body_.Get();
  if (rb && !rb->isKinematic) {
    FollowPhysics(*rb, dt);
    return;
  }
  if (state_ == AiState::Dead) return;

  stateTime_ += dt;
  if (cooldown_ > 0.0f) cooldown_ -= dt;

  GameObject* targetObject = target.Get();
  const bool open = Gate();
  const glm::vec3 pos = transform().position();
  glm::vec3 toTarget(0.0f);
  float distance = 1e9f;
  if (targetObject && targetObject->activeInHierarchy()) {
    toTarget = Flat(targetObject->transform().position() - pos);
    distance = glm::length(toTarget);
  } else {
    targetObject = nullptr;
  }

  glm::vec3 velocity(0.0f);  // wanted horizontal m/s
  bool face = false;
  switch (state_) {
    case AiState::Idle:
      if (open && targetObject && distance <= detectionRadius &&
          InCone(transform().forward(), toTarget, detectionAngle))
        Enter(AiState::Chase);
      break;
    case AiState::Chase: {
      if (!targetObject || distance > loseRadius) {
        Enter(AiState::Idle);
        break;
      }
      if (!open) break;  // a paused, dead or winning player is not chased
      face = true;
      const AiAttack* next = attacks.empty() ? nullptr : &attacks[nextAttack_ % attacks.size()];
      const float stop = next ? next->range : 0.0f;
      if (distance > stop) {
        velocity = toTarget / distance * moveSpeed;
      } else if (next && cooldown_ <= 0.0f) {
        StartAttack(nextAttack_ % attacks.size());
      }
      break;
    }
    case AiState::Attack: {
      const AiAttack& a = attacks[attackIndex_];
      face = open && targetObject;
      if (!hitDone_ && a.hitTime >= 0.0f && stateTime_ >= a.hitTime) LandHit();
      if (stateTime_ >= a.length) {
        cooldown_ = a.cooldown;
        nextAttack_ = (attackIndex_ + 1) % attacks.size();
        Enter(AiState::Chase);
      }
      break;
    }
    case AiState::HitReaction:
      if (stateTime_ >= hitReactionTime) Enter(targetObject ? AiState::Chase : AiState::Idle);
      break;
    case AiState::Dead:
      break;
  }

  if (face && distance > 1e-3f) Turn(toTarget, dt);
  if (glm::length(velocity) > 0.0f || state_ == AiState::Chase)
    velocity = Separation(pos, velocity);
  Move(velocity, dt);
  if (Animator* anim = animator_.Get(); anim && anim->HasParameter(speedId_))
    anim->SetFloat(speedId_, glm::length(velocity));
}

void NpcAi::Enter(AiState state) {
  state_ = state;
  stateTime_ = 0.0f;
}

void NpcAi::StartAttack(size_t index) {
  attackIndex_ = index;
  hitDone_ = false;
  Enter(AiState::Attack);
  const AiAttack& a = attacks[index];
  if (Animator* anim = animator_.Get(); anim && !a.state.empty()) anim->CrossFade(a.state, kFade);
  onAttack.Invoke();
  onWindUp.Invoke(index, Time::time() + HitDelay(a));
}

float NpcAi::HitDelay(const AiAttack& a) const {
  if (a.hitTime >= 0.0f) return a.hitTime;
  const Animator* anim = animator_.Get();
  const float seconds = anim ? anim->EventSeconds(a.state, "AiHit") : -1.0f;
  // No key frame to wait for: the blow can only land when something calls AiHit, so say now.
  return std::max(seconds, 0.0f);
}

void NpcAi::Hold(float seconds) {
  if (!(seconds > hold_)) return;
  hold_ = seconds;
  if (Animator* anim = animator_.Get()) anim->Hold(seconds);
}

void NpcAi::AiHit() {
  if (state_ != AiState::Attack || hitDone_) return;
  LandHit();
}

void NpcAi::LandHit() {
  hitDone_ = true;
  if (!Gate()) return;  // dropped, not postponed
  GameObject* t = target.Get();
  if (!t || !t->activeInHierarchy()) return;
  const AiAttack& a = attacks[attackIndex_];
  const glm::vec3 to = Flat(t->transform().position() - transform().position());
  if (glm::length(to) > a.hitRange) return;
  if (!InCone(Flat(transform().forward()), to, a.hitAngle)) return;
  onTargetHit.Invoke(static_cast<int>(a.damage));
}

void NpcAi::Turn(const glm::vec3& toTarget, float dt) {
  // Both headings and the rotation are remembered with what they came from: an enemy standing
  // in a queue, facing its target, turns by nothing frame after frame, and its two arc tangents
  // and the rotation's sine and cosine would come out the same each time.
  Transform& t = transform();
  const glm::quat now = t.rotation();
  if (!turn_.known || !SameBits(now, turn_.rotation)) {
    const glm::vec3 forward = Flat(now * glm::vec3(0, 0, 1));
    turn_.have = std::atan2(forward.x, forward.z);
    turn_.rotation = now;
  }
  if (!turn_.known || !SameBits(toTarget.x, turn_.towardX) ||
      !SameBits(toTarget.z, turn_.towardZ)) {
    turn_.want = std::atan2(toTarget.x, toTarget.z);
    turn_.towardX = toTarget.x;
    turn_.towardZ = toTarget.z;
  }
  const float have = turn_.have;
  float delta = turn_.want - have;
  while (delta > glm::pi<float>()) delta -= glm::two_pi<float>();
  while (delta < -glm::pi<float>()) delta += glm::two_pi<float>();
  const float most = glm::radians(std::max(turnSpeed, 0.0f)) * dt;
  const float yaw = have + std::clamp(delta, -most, most);
  if (!turn_.known || !SameBits(yaw, turn_.yaw)) {
    turn_.turned = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
    turn_.yaw = yaw;
  }
  turn_.known = true;
  // A root already at that rotation keeps it as it is; under a parent the rotation is stored
  // relative to it, which a write would round afresh.
  if (t.parent() || !SameBits(turn_.turned, now)) t.SetRotation(turn_.turned);
}

void NpcAi::RefreshGrid() {
  const uint64_t frame = Time::frameCount();
  if (!gridStale_ && gridFrame_ == frame) return;
  gridStale_ = false;
  gridFrame_ = frame;
  float reach = 0.0f;
  for (const NpcAi* m : crowd_) reach = std::max(reach, m->separation * kYieldReach);
  grid_.Rebuild(
      crowd_.size(), reach, [](size_t i) { return crowd_[i]->transform().position(); },
      [](size_t i) -> const void* { return crowd_[i]; },
      [](size_t i) { return crowd_[i]->state_ == AiState::Dead; });
}

glm::vec3 NpcAi::Separation(const glm::vec3& pos, const glm::vec3& wanted) const {
  if (!(separation > 0.0f)) return wanted;
  // Neighbours where they stood at the frame's first separation, from a grid as wide as the
  // largest yielding reach: the cost grows with the crowd, not with its square, and the answer
  // no longer depends on who moved first this frame.
  RefreshGrid();
  // On the ground plane throughout: every offset here is flat, so its height adds nothing to a
  // length and the motion's height is carried through untouched.
  float pushX = 0.0f, pushZ = 0.0f;
  const float limit2 = separation * separation;
  const float reach = separation * kYieldReach;
  const uint32_t mine = Handle().index;
  // The nearest neighbours within reach, whichever side they stand: the motion is only known
  // once every push is in. The nearest few stop the motion in a crowd's middle.
  struct Near {
    float towardsX = 0.0f, towardsZ = 0.0f;  // unit
    float yield = 0.0f;                      // share of the motion towards it given up
    float dist = 0.0f;
  };
  std::array<Near, kYieldMost> near{};
  size_t nearCount = 0;
  grid_.ForWithin(pos, reach, [&](const NeighbourGrid::Entry& e) {
    const auto* other = static_cast<const NpcAi*>(e.who);
    if (other == this) return;
    const float dx = pos.x - e.position.x, dz = pos.z - e.position.z;
    const float d2 = dx * dx + dz * dz;
    if (d2 >= reach * reach || e.marked) return;  // out of reach, or dead
    if (d2 < 1e-8f) {
      // Exactly on top of each other: part by creation order, so the two go opposite ways.
      pushX += mine < other->Handle().index ? 1.0f : -1.0f;
      return;
    }
    const float dist = std::sqrt(d2);
    const float awayX = dx / dist, awayZ = dz / dist;
    if (d2 < limit2) {
      const float share = (separation - dist) / separation;
      pushX += awayX * share;
      pushZ += awayZ * share;
    }
    size_t slot = nearCount < near.size() ? nearCount++ : near.size();
    if (slot == near.size()) {
      slot = 0;
      for (size_t k = 1; k < near.size(); ++k)
        if (near[k].dist > near[slot].dist) slot = k;
      if (near[slot].dist <= dist) return;
    }
    near[slot] = {-awayX, -awayZ, std::min((reach - dist) / (reach - separation), 1.0f), dist};
  });
  // A neighbour in the way takes the motion towards it away, the rest of the motion stays: the
  // crowd flows round the front ranks to surround the target instead of pressing into them, and
  // keeps its spacing however many come. Taking one away can turn the motion into another; a
  // few rounds settle it.
  // What is left of a blocked approach is a shuffle along the rank in front: waiting is what a
  // queue does, and a crowd standing behind its front rank costs no sweeps.
  const float wait2 = kWaitShare * kWaitShare * moveSpeed * moveSpeed;
  // Giving up motion towards a neighbour never lengthens the motion, so once it is clearly
  // below the wait (by more than rounding could ever add back) the enemy waits whatever the
  // remaining rounds take away.
  const float surelyWaits2 = wait2 * 0.999f;
  const float wy2 = wanted.y * wanted.y;
  float vx = wanted.x + pushX * moveSpeed, vz = wanted.z + pushZ * moveSpeed;
  for (int round = 0; round < kYieldRounds; ++round) {
    bool yielded = false;
    for (size_t k = 0; k < nearCount; ++k) {
      const Near& n = near[k];
      const float into = vx * n.towardsX + vz * n.towardsZ;
      if (into > 0.0f) {
        const float give = into * n.yield;
        vx -= n.towardsX * give;
        vz -= n.towardsZ * give;
        yielded = true;
        if (vx * vx + wy2 + vz * vz < surelyWaits2) return glm::vec3(0.0f);
      }
    }
    if (!yielded) break;  // the next round would meet the same motion
  }
  const glm::vec3 velocity(vx, wanted.y, vz);
  if (glm::dot(velocity, velocity) < wait2) return glm::vec3(0.0f);
  return velocity;
}

void NpcAi::Move(const glm::vec3& velocity, float dt) {
  CharacterController* cc = controller_.Get();
  if (!cc) return;
  const bool still = glm::dot(velocity, velocity) < 1e-8f;
  // Standing on the ground with nowhere to go needs no sweep: the ground does not move away.
  if (still && cc->isGrounded()) return;
  verticalVelocity_ = cc->isGrounded() ? kGroundedFall : verticalVelocity_ + gravity * dt;
  cc->Move(glm::vec3(velocity.x * dt, verticalVelocity_ * dt, velocity.z * dt));
}

void NpcAi::FollowPhysics(Rigidbody& rb, float dt) {
  // Launched: physics owns the body until it lies still, then we stand it up again.
  if (!rb.IsSleeping() && glm::length(rb.velocity()) > kRestSpeed) {
    restTime_ = 0.0f;
    return;
  }
  restTime_ += dt;
  if (restTime_ < kRestTime) return;
  restTime_ = 0.0f;
  rb.isKinematic = true;
  // Whatever launched it switched gravity on; the body goes back to how the AI found it, so the
  // next push meets a body as light on the ground as the first one did.
  rb.useGravity = bodyGravity_;
  rb.SetVelocity(glm::vec3(0.0f));
  rb.SetAngularVelocity(glm::vec3(0.0f));
  const glm::vec3 forward = Flat(transform().forward());
  const float yaw = glm::length(forward) > 1e-4f ? std::atan2(forward.x, forward.z) : 0.0f;
  transform().SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
  verticalVelocity_ = kGroundedFall;
  if (state_ != AiState::Dead) Enter(AiState::Idle);
}

void NpcAi::Damage(float amount, std::optional<AiTargetType> targetType, Transform* attacker,
                   int ragdollForce, bool critical) {
  (void)targetType;
  (void)critical;
  if (state_ == AiState::Dead) return;
  if (fresh_) health_ = startingHealth;
  fresh_ = false;
  health_ -= amount;
  publishedHealth = health_;
  if (health_ > 0.0f && hitReactionTime > 0.0f &&
      (state_ == AiState::Idle || state_ == AiState::Chase)) {
    // An attack already under way is seen through: a crowd must not be stun-locked.
    Enter(AiState::HitReaction);
    if (Animator* anim = animator_.Get(); anim && !hitState.empty())
      anim->CrossFade(hitState, kFade);
  }
  onDamage.Invoke();
  // A damage handler may itself have dealt the killing blow: death still fires once.
  if (health_ > 0.0f || state_ == AiState::Dead) return;
  Enter(AiState::Dead);
  // The grid marks the dead: a stale grid reads every state afresh when it is rebuilt, and
  // until then no one reads it; a current one was filed from the crowd in its order now.
  if (inCrowd_ && !gridStale_) grid_.SetMark(crowdSlot_, true);
  if (Animator* anim = animator_.Get()) {
    if (anim->HasParameter(speedId_)) anim->SetFloat(speedId_, 0.0f);
    if (!deathState.empty()) anim->CrossFade(deathState, kFade);
  }
  const glm::vec3 from = attacker ? attacker->position() : glm::vec3(0.0f);
  onDeath.Invoke();
  if (GameObject* doll = ragdoll.Get())
    PushRagdoll(*doll, attacker ? &from : nullptr, ragdollForce);
}

void NpcAi::PushRagdoll(GameObject& doll, const glm::vec3* from, int force) {
  size_t count = 0;
  doll.ForEachComponentInChildren<Rigidbody>([&count](Rigidbody&) { ++count; });
  if (count == 0) return;
  glm::vec3 away = from ? Flat(transform().position() - *from) : -Flat(transform().forward());
  away = glm::length(away) > 1e-4f ? glm::normalize(away) : glm::vec3(0, 0, -1);
  const glm::vec3 dir = glm::normalize(away + glm::vec3(0, kRagdollLift, 0));
  const float share = static_cast<float>(force) / static_cast<float>(count);
  // Kinematic parts ignore the push: a ragdoll the death handler did not let go stays put.
  doll.ForEachComponentInChildren<Rigidbody>(
      [&](Rigidbody& rb) { rb.AddForce(dir * share, ForceMode::Impulse); });
}

void NpcAi::Describe(nlohmann::json& entry) const {
  Behaviour::Describe(entry);
  entry["ai"] = {
      {"state", std::string(AiStateName(state_))},
      {"health", health_},
      {"dead", isDead()},
  };
}

const OpTable& NpcAi::Ops() const {
  static const OpTable table{
      Op<&NpcAi::AiHit>("AiHit"),
  };
  return table;
}

}  // namespace eng
