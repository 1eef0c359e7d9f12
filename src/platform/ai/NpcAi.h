// Drives one enemy: senses a target, chases it through a character controller, plays attacks
// whose hit lands at a set time (or a key-frame event), keeps health, and reports hits and the
// death through notifications the scene binds. Knows no game: target, gate and bindings are set
// by the scene builders.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/ai/NeighbourGrid.h"
#include "platform/ui/UIEvent.h"

namespace eng {

class Animator;
class CharacterController;
class GameObject;
class Rigidbody;
class Transform;

// Who dealt a hit, as the damage operation's optional source.
enum class AiTargetType : uint8_t { Player, Npc, Environment };

enum class AiState : uint8_t { Idle, Chase, Attack, HitReaction, Dead };
std::string_view AiStateName(AiState state);

// One attack an enemy can choose. Its hit lands at `hitTime` seconds into the attack, or, when
// `hitTime` is negative, at the key-frame event "AiHit" of the attack's animation.
struct AiAttack {
  std::string state;        // animator state played for the attack
  float range = 2.0f;       // metres: the enemy stops and attacks within this distance
  float cooldown = 1.0f;    // seconds after the attack ends before any attack starts again
  float damage = 5.0f;      // whole-number part goes to the target
  float hitTime = 0.5f;     // seconds into the attack; negative: the "AiHit" event
  float length = 1.0f;      // seconds the attack lasts
  float hitRange = 2.5f;    // metres: the target must still be this close at the hit
  float hitAngle = 120.0f;  // degrees: ...and inside this cone in front
};

class NpcAi final : public Behaviour {
  ENG_COMPONENT(NpcAi)
 public:
  void Awake() override;
  // A new life: full health, alive, idle, the rigid body (if any) kinematic again, with the
  // gravity it had when the AI first found it.
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  // Senses, chooses and moves; hands over to physics while another component has made the
  // rigid body non-kinematic, and takes back control once it lies still.
  void Update() override;
  // The state document: "ai" with the state's name, the health left and whether it is dead.
  void Describe(nlohmann::json& entry) const override;

  // Applies `amount` of damage; writes the health left to publishedHealth, fires onDamage and,
  // the first time health is at or below 0, marks the enemy dead and fires onDeath once, all
  // before it returns. Damage to a dead enemy changes nothing.
  void Damage(float amount, std::optional<AiTargetType> targetType, Transform* attacker,
              int ragdollForce, bool critical);
  // Key-frame event: the hit of the running attack lands now (attacks with hitTime < 0).
  void AiHit();
  // Hit-stop: neither the enemy nor its animator moves for `seconds` of game time; a longer
  // hold already running wins.
  void Hold(float seconds);
  bool held() const { return hold_ > 0.0f; }

  AiState state() const { return state_; }
  // The attack under way (or the last one), as an index into `attacks`.
  size_t attackIndex() const { return attackIndex_; }
  float health() const { return health_; }
  bool isDead() const { return state_ == AiState::Dead; }

  // The health the most recently damaged enemy has left; read inside a damage notification it
  // is that enemy's own health.
  static inline float publishedHealth = 0.0f;
  // Every enemy alive in the scene (enabled), in no set order; do not keep it across frames.
  static const std::vector<NpcAi*>& Crowd() { return crowd_; }

  // Bound by the scene.
  Ref<GameObject> target;      // what it hunts (the player)
  std::function<bool()> gate;  // hits land and the chase runs only while true; unset: always
  UIEvent<int> onTargetHit;    // an attack hit the target: the damage as a whole number
  UIEvent<> onAttack;          // an attack started
  // An attack started its wind-up: the attack's index and the game time (s) of its hit frame,
  // so a cue can warn for as long as the blow takes to land. Fired after onAttack.
  UIEvent<size_t, double> onWindUp;
  UIEvent<> onDamage;       // a hit was applied (publishedHealth holds the health left)
  UIEvent<> onDeath;        // health reached 0: once per life
  Ref<GameObject> ragdoll;  // optional: its rigid bodies take the ragdoll force at death,
                            // shared out as an impulse (N s), after onDeath

  float startingHealth = 100.0f;         // health of each new life
  float detectionRadius = 20.0f;         // metres: notices the target within this distance...
  float detectionAngle = 360.0f;         // degrees: ...inside this cone in front
  float loseRadius = 30.0f;              // metres: gives up the chase beyond this
  float moveSpeed = 3.0f;                // m/s while chasing
  float turnSpeed = 360.0f;              // degrees per second towards the target
  float separation = 1.5f;               // metres kept from other enemies
  float gravity = -15.0f;                // m/s^2 while airborne; -2 on the ground
  float hitReactionTime = 0.3f;          // seconds the hit reaction holds still; 0 none
  std::string hitState;                  // animator state of the hit reaction; empty none
  std::string deathState = "Death";      // animator state played at death
  std::string speedParameter = "Speed";  // animator float set to the chase speed
  std::vector<AiAttack> attacks;

 private:
  bool Gate() const;
  void Enter(AiState state);
  void StartAttack(size_t index);
  // Seconds from the attack's start to its hit frame: hitTime, or the "AiHit" key frame.
  float HitDelay(const AiAttack& a) const;
  void LandHit();
  void Turn(const glm::vec3& toTarget, float dt);
  // `wanted` (m/s) with the push away from neighbours closer than `separation` added and the
  // motion into neighbours just ahead taken away.
  glm::vec3 Separation(const glm::vec3& pos, const glm::vec3& wanted) const;
  static void RefreshGrid();
  void Move(const glm::vec3& velocity, float dt);
  void FollowPhysics(Rigidbody& rb, float dt);
  void PushRagdoll(GameObject& doll, const glm::vec3* from, int force);

  AiState state_ = AiState::Idle;
  float health_ = 0.0f;
  float stateTime_ = 0.0f;          // seconds in the current state
  float cooldown_ = 0.0f;           // seconds before the next attack may start
  size_t attackIndex_ = 0;          // the running attack
  size_t nextAttack_ = 0;           // the attack chosen next: the list is used in turn
  bool hitDone_ = true;             // the running attack's hit has landed or was dropped
  float verticalVelocity_ = -2.0f;  // m/s
  float restTime_ = 0.0f;           // seconds a launched body has been lying still
  bool fresh_ = true;               // a new life not yet hit nor run: health follows startingHealth
  bool bodySeen_ = false;           // bodyGravity_ holds the rigid body's gravity as first found
  bool bodyGravity_ = false;
  int speedId_ = 0;
  Ref<CharacterController> controller_;
  Ref<Rigidbody> body_;
  Ref<Animator> animator_;
  // Every live enemy, for the separation pass. Members join in OnEnable and leave in
  // OnDisable (which also runs before destruction), so no entry outlives its enemy.
  static inline std::vector<NpcAi*> crowd_;
  // Where the crowd stood at the frame's first separation; rebuilt each frame and whenever
  // a member joins or leaves (a pointer in it must never outlive its enemy).
  static inline NeighbourGrid grid_;
  static inline uint64_t gridFrame_ = 0;
  static inline bool gridStale_ = true;
  // What Turn last worked out, with what it came from (compared bit for bit).
  struct TurnMemo {
    bool known = false;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // ...gave the heading `have` (radians)
    float have = 0.0f;
    float towardX = 0.0f, towardZ = 0.0f;  // ...gave `want`
    float want = 0.0f;
    float yaw = 0.0f;  // ...gave `turned`
    glm::quat turned{1.0f, 0.0f, 0.0f, 0.0f};
  };
  TurnMemo turn_;
  size_t crowdSlot_ = 0;
  bool inCrowd_ = false;
  float hold_ = 0.0f;  // seconds of hit-stop left
};

}  // namespace eng
