// The player's target lock: one enemy that the camera keeps framed, the attacks turn towards
// and a marker floats over. Other code reads it through Current() (aim assist, the camera).
#pragma once

#include <array>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

// Put it on the player. The lock drops by itself when its enemy dies, leaves the scene or runs
// beyond dropRange; each change is a trace event "lock" with the enemy's path, null on a drop.
class TargetLock final : public eng::Behaviour {
  ENG_COMPONENT(TargetLock)
 public:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Drops a lock that no longer holds; while an attack plays, turns the player to the target.
  void Update() override;
  // Keeps the marker over the target's head.
  void LateUpdate() override;
  // The state document: "lock" with the locked enemy's path, or null.
  void Describe(nlohmann::json& entry) const override;

  // The lock button, key and pad button: drops a held lock, else locks the enemy nearest the
  // view's centre.
  void ToggleLock();
  // Locks the live enemy within range whose body is drawn nearest the view's centre; false
  // (and no change) when there is none in front of the camera.
  bool LockNearestToCentre();
  // A tap at (x, y), screen fractions from the top-left: locks the enemy drawn nearest to it
  // within tapRadius, or does nothing and returns false.
  bool LockAt(float x, float y);
  void Unlock();

  // The locked enemy (the object with its NpcAi), or null. Aim assist aims at it first.
  static eng::GameObject* Current();
  static TargetLock* instance();
  eng::GameObject* target() const { return target_.Get(); }

  float range = 40.0f;               // m from the player: nothing farther is locked...
  float dropRange = 45.0f;           // m: ...and a locked enemy farther than this is dropped
  float tapRadius = 0.12f;           // screen heights from a tap within which an enemy is hit
  float turnSpeed = 720.0f;          // degrees per second towards the target while attacking
  eng::Ref<eng::GameObject> marker;  // shown over the locked enemy, hidden without a lock
  float markerLift = 1.4f;           // m above the target's head point

 private:
  // The live enemy whose body centre is drawn nearest `point` (screen fractions, top-left),
  // measured in screen heights; null when none is in front of the camera within range.
  eng::GameObject* NearestOnScreen(glm::vec2 point, float* distance) const;
  bool Holds(const eng::GameObject& enemy) const;
  void Set(eng::GameObject* enemy);
  void TurnWhileAttacking(const eng::GameObject& enemy, float dt);

  eng::Ref<eng::GameObject> target_;
  eng::Ref<eng::Animator> animator_;
  std::array<int, 4> attackIds_{};
  float bob_ = 0.0f;  // seconds, the marker's bounce
  static eng::Ref<TargetLock> instance_;
};
