// The player monster's combat controller: turns the four attack requests into animator states
// under one lock, runs the jump and fire cooldowns on their buttons, switches hit volumes and
// effects at the attack clips' key frames, and plays the hurt, death and revive-offer steps.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "ads/RewardedAdRewards.h"
#include "fx/enable.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace eng {
class Animator;
class GameObject;
class Image;
class ParticleSystem;
}  // namespace eng
class AimAssist;
class DodgeRoll;
class PlayerInputState;

class attacks : public eng::Behaviour {
  ENG_COMPONENT(attacks)

 public:
  // The newest controller becomes the instance. It belongs to its gameplay scene and goes with
  // it, so instance() is null while no gameplay scene is loaded.
  void Awake() override;
  // Shows the controls, restarts both cooldowns and opens the attack lock.
  void OnEnable() override;
  void Start() override;
  // attack1 to attack4, in that order.
  void Update() override;
  void OnDestroy() override;

  // Key-frame events of the attack, death and walk clips.
  void PunchOn();
  void PunchOf();
  void GenerateCracks();
  void FootsDust1();
  void FootDust2();
  void FootsDust1off() {}
  void FootDust2off() {}
  void AllowUse() {}
  void FireEffectActive();
  void laserboxon();
  void FireEffectDeActive();
  void fireON();
  void FireOff();
  void AllowBtnUse();
  void SoundDeath();

  // Bound in the scene to the player health's notifications, the revive offer's buttons and
  // the controls.
  void damgedeffect();
  void PlayerDeath();
  void watchvideoYes();
  void watchvidoeNo();
  void btnDisabled();
  void btnAbled();
  // Timer target, six seconds after the death.
  void deathpanel();

  static attacks* instance();
  // The live controller's parts as the revive and the cooldown reset see them (their hooks,
  // set at start by the scenes layer), or nullopt while there is no controller.
  static std::optional<RewardedAdRewards::CombatController> ReviveView();
  static std::optional<enable::CombatController> CooldownView();

  // An attack is under way: one of the locks is closed until its clip opens them again.
  bool attacking() const { return !(AllowLBtn && AllowJBtn && AllowMBtn && AllowFBtn); }

  static inline float laserDamVal = 0.0f;  // damage per hit of each attack, from the level row
  static inline float PunchDamVal = 0.0f;
  static inline float JumpDamVal = 0.0f;
  static inline float FireDamVal = 0.0f;
  static inline float laserlenght = 1.0f;  // copy of the instance's laserLenght

  eng::Ref<eng::GameObject> Punch;        // melee hit volume (capsule collider, PunchAttack)
  eng::Ref<eng::GameObject> Foots;        // where the jump attack's cracks appear
  eng::Ref<eng::GameObject> Puncheffect;  // punch impact effect
  eng::Ref<eng::GameObject> FireBeam;     // the beam's visual effect
  float laserLenght = 1.0f;               // the beam's reach factor
  eng::Ref<eng::GameObject> LevelOverPannel;
  eng::Ref<eng::GameObject> WatchVideoPannel;  // the revive offer
  eng::Ref<eng::Animator> fireBtnAni;          // "btnActive": fire breath ready
  eng::Ref<eng::Animator> JumpBtnAni;          // "isActive": jump attack ready
  eng::Ref<eng::ParticleSystem> DustParticles1;
  eng::Ref<eng::ParticleSystem> DustParticles2;
  eng::Ref<eng::GameObject> Palyer;  // the player object, switched off and on by the revive
  bool isAlive = true;               // the player may act and be hit
  bool frozen = false;  // a won level holds the player still: attack requests are dropped
  eng::Ref<eng::Image> AllowLBtnIMG;  // beam, jump, melee and fire button images
  eng::Ref<eng::Image> AllowJBtnIMG;
  eng::Ref<eng::Image> AllowMBtnIMG;
  eng::Ref<eng::Image> AllowFBtnIMG;
  eng::Ref<eng::Animator> JumpColl;  // cooldown animators, started by the trigger "play"
  eng::Ref<eng::Animator> FireColl;
  bool allowToplayJumpAni = false;                  // the jump cooldown is over
  bool allowToplayFireAni = false;                  // the fire cooldown is over
  eng::Ref<eng::GameObject> laserBox;               // beam hit volume (box collider, laserattack)
  eng::Ref<eng::GameObject> fireMounth;             // fire hit volume (box collider, fireAttack)
  std::vector<eng::Ref<eng::ParticleSystem>> fire;  // fire-breath particles
  eng::Ref<eng::GameObject> controllers;            // the on-screen play controls
  eng::Ref<eng::GameObject> RedScreen;              // hurt overlay (a UI image)
  eng::Ref<eng::Image> btnfireCool;                 // cooldown overlays of the fire and jump
  eng::Ref<eng::Image> btnJumpCool;                 // buttons
  float firecolldowntime = 3.0f;                    // seconds; the cooldown clips last this long
  float jumpcolldowntime = 3.0f;                    // seconds
  std::array<bool, 2> tf{true, false};

 private:
  struct AttackSlot;
  static const AttackSlot kMelee, kJump, kFire, kBeam;

  void attack1();
  void attack2();
  void attack3();
  void attack4();
  // Starts the slot's attack when its request, lock and cooldown allow it.
  void StartAttack(const AttackSlot& slot);
  void Convertids();
  // The hurt overlay's two fades; several pairs may run side by side, the last writer wins.
  eng::Routine Blood();
  eng::Routine Bloodalpha();
  void SetRedScreenAlpha(float alpha);
  void OpenLocks();

  static eng::Ref<attacks> instance_;
  int meleaId = 0;
  int jumpattackId = 0;
  int beamttackId = 0;
  int FireattackId = 0;
  eng::Ref<eng::Animator> Anim;
  eng::Ref<PlayerInputState> _input;
  eng::Ref<DodgeRoll> dodge_;
  eng::Ref<AimAssist> aim_;
  // While the monster rolls every attack request is dropped, as a locked one is.
  void DropRequests();
  bool AllowLBtn = true;
  bool AllowJBtn = true;
  bool AllowMBtn = true;
  bool AllowFBtn = true;
};
