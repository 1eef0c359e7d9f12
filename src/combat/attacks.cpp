/*
 * Runs the player's four attacks, along with the effects, hurt feedback and death panels around
 * them. Each frame Update offers every attack's request to StartAttack, which checks its lock and
 * cooldown, sets the animator bool and closes other locks. The effect methods, callable by name
 * through Ops, switch hit colliders, particles and sounds on and off during an attack, and
 * AllowBtnUse ends it by opening the locks and clearing the bools. PlayerDeath leads after a delay
 * to deathpanel, which offers a revive or ends the level. ReviveView and CooldownView hand parts
 * of the current instance to other code.
 */
#include "combat/attacks.h"

#include <string>

#include "ads/AdsManager.h"
#include "ads/RewardedAdRewards.h"
#include "audio/GameSound.h"
#include "combat/AimAssist.h"
#include "combat/DodgeRoll.h"
#include "combat/HitVolume.h"
#include "combat/PlayerInputState.h"
#include "core/Haptics.h"
#include "fx/Pooler.h"
#include "fx/enable.h"
#include "platform/Accessibility.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "progression/XpController.h"

eng::Ref<attacks> attacks::instance_;

namespace {

using game_sound::Effect;

// An unset object or one without a collider of type C is passed over, so an attack still plays
// when a scene leaves a hit volume out.
template <class C>
void EnableCollider(const eng::Ref<eng::GameObject>& o, bool enabled) {
  if (eng::GameObject* g = o.Get())
    if (C* c = g->GetComponent<C>()) c->SetEnabled(enabled);
}

void Trigger(const eng::Ref<eng::Animator>& a, const char* name) {
  if (eng::Animator* anim = a.Get()) anim->SetTrigger(name);
}

void Flag(const eng::Ref<eng::Animator>& a, const char* name, bool value) {
  if (eng::Animator* anim = a.Get()) anim->SetBool(name, value);
}

void CatchTouches(const eng::Ref<eng::Image>& image, bool catches) {
  if (eng::Image* i = image.Get()) i->raycastTarget = catches;
}

}  // namespace

// The pointers are good for the one call.
std::optional<RewardedAdRewards::CombatController> attacks::ReviveView() {
  attacks* a = attacks::instance();
  if (!a) return std::nullopt;
  RewardedAdRewards::CombatController c;
  c.btnfireCool = a->btnfireCool.Get();
  c.btnJumpCool = a->btnJumpCool.Get();
  c.Palyer = a->Palyer.Get();
  c.controllers = a->controllers.Get();
  c.isAlive = &a->isAlive;
  c.WatchVideoPannel = a->WatchVideoPannel.Get();
  // All or nothing: one unset reference cancels the whole revive, so its user never has to work
  // with half a view. isAlive goes as an address and therefore refers to the live flag, not a
  // copy.
  if (!c.btnfireCool || !c.btnJumpCool || !c.Palyer || !c.controllers || !c.WatchVideoPannel) {
    eng::Log::Warning("Object '" + a->gameObject().Path() +
                      "': attacks: the revive needs btnfireCool, btnJumpCool, Palyer, "
                      "controllers and WatchVideoPannel; revive skipped");
    return std::nullopt;
  }
  return c;
}

std::optional<enable::CombatController> attacks::CooldownView() {
  attacks* a = attacks::instance();
  if (!a) return std::nullopt;
  enable::CombatController c;
  c.btnfireCool = a->btnfireCool.Get();
  c.btnJumpCool = a->btnJumpCool.Get();
  c.FireColl = a->FireColl.Get();
  c.JumpColl = a->JumpColl.Get();
  c.JumpBtnAni = a->JumpBtnAni.Get();
  c.fireBtnAni = a->fireBtnAni.Get();
  // Unlike ReviveView, this view is returned even when some references are null, so its reader has
  // to test them. The two flags are passed by address; once one reads true, StartAttack takes that
  // cooldown as over.
  c.allowToplayFireAni = &a->allowToplayFireAni;
  c.allowToplayJumpAni = &a->allowToplayJumpAni;
  return c;
}

attacks* attacks::instance() {
  return instance_.Get();
}

void attacks::Awake() {
  // The newest controller wins; the old one went with its scene, or goes at the end of this
  // frame with the scene being replaced.
  instance_ = this;
  // Two separate fields whose names differ only in the case of one letter. The value is copied
  // once here, so a later change to laserLenght does not carry over through this line.
  laserlenght = laserLenght;
}

void attacks::OnDestroy() {
  // A newer controller may already have registered in Awake before the old one is destroyed;
  // clearing without this test would wipe out the new one.
  if (instance_.Get() == this) instance_ = nullptr;
}

void attacks::OnEnable() {
  eng::SetActive(controllers, true);
  // Enabling starts both cooldown clips and, below, marks both cooldowns as running. The jump
  // attack and fire breath therefore have to wait out a cooldown first, while punch and beam are
  // ready at once.
  Trigger(FireColl, "play");
  Trigger(JumpColl, "play");
  OpenLocks();
  Flag(JumpBtnAni, "isActive", false);
  Flag(fireBtnAni, "btnActive", false);
  allowToplayJumpAni = false;
  allowToplayFireAni = false;
}

void attacks::Start() {
  Anim = gameObject().GetComponent<eng::Animator>();
  _input = gameObject().GetComponent<PlayerInputState>();
  dodge_ = gameObject().GetComponent<DodgeRoll>();
  aim_ = gameObject().GetComponent<AimAssist>();
  OpenLocks();
  // The ids have to be hashed before an attack starts, because StartAttack reads them to choose
  // the animator bool.
  Convertids();
  eng::SetActive(controllers, true);
  if (XpController* xp = XpController::instance()) {
    const PlayersLevel& row = xp->CurrentRow();
    // The damage values are taken from the level's row once, so a level gained later does not
    // change them through this code.
    laserDamVal = row.LaserPower;
    PunchDamVal = row.PunchPower;
    JumpDamVal = row.JumpPower;
    FireDamVal = row.FirePower;
  } else {
    eng::Log::Warning("Object '" + gameObject().Path() +
                      "': attacks: no XpController; the damage values stay as they were");
  }
  Trigger(FireColl, "play");
  Trigger(JumpColl, "play");
}

void attacks::Update() {
  // A won player starts no attack: requests made meanwhile are dropped, the stick let go.
  if (frozen) {
    if (PlayerInputState* in = _input.Get()) in->Release();
    return;
  }
  if (const DodgeRoll* d = dodge_.Get(); d && d->rolling()) {
    // Requests made during a roll are thrown away, so no attack bursts out when the roll ends.
    DropRequests();
    return;
  }
  // The order sets the priority when requests arrive in the same frame. With punch and jump both
  // asked for, the punch starts and closes AllowJBtn, so attack2 finds its lock shut and drops the
  // jump. Fire likewise goes before beam.
  attack1();
  attack2();
  attack3();
  attack4();
}

void attacks::DropRequests() {
  // Clears just the four attack requests; movement and the other inputs keep their values.
  if (PlayerInputState* in = _input.Get())
    in->meleattack = in->jumpattack = in->beamattack = in->laserattack = false;
}

void attacks::Convertids() {
  meleaId = eng::Animator::StringToHash("MeleAttack");
  jumpattackId = eng::Animator::StringToHash("JumpAttack");
  beamttackId = eng::Animator::StringToHash("BeamAttack");
  FireattackId = eng::Animator::StringToHash("FireAttack");
}

void attacks::OpenLocks() {
  AllowLBtn = AllowJBtn = AllowMBtn = AllowFBtn = true;
}

// What sets one attack apart from the others: its request, its lock, its cooldown (if any)
// and the locks its start closes. attack1 to attack4 run one slot each.
struct attacks::AttackSlot {
  // The slots hold pointers to members, not values, so one constant slot serves any instance:
  // StartAttack applies them to its own object and its input state.
  bool PlayerInputState::*request;
  bool attacks::*lock;
  const char* line;  // logged when the attack starts
  // Points at the id field instead of holding the id, because the slots are constants and the ids
  // are filled in later by Convertids.
  int attacks::*clip;
  AimAssist::Attack aim;
  // All three entries must be set: StartAttack writes through each one without a test.
  std::array<bool attacks::*, 3> closes;
  // Cooldown attacks only: the cooldown is over, the button's ready flag, the cooldown clip.
  bool attacks::*cooldownOver = nullptr;
  // This, readyFlag and cooldown must be filled in whenever cooldownOver is, since StartAttack
  // tests cooldownOver alone before using them.
  eng::Ref<eng::Animator> attacks::*readyButton = nullptr;
  const char* readyFlag = nullptr;
  eng::Ref<eng::Animator> attacks::*cooldown = nullptr;
};

// A punch leaves its own lock open, so another punch request can pass StartAttack while the first
// is still playing.
const attacks::AttackSlot attacks::kMelee{
    .request = &PlayerInputState::meleattack,
    .lock = &attacks::AllowMBtn,
    .line = "mele",
    .clip = &attacks::meleaId,
    .aim = AimAssist::kPunch,
    .closes = {&attacks::AllowLBtn, &attacks::AllowJBtn, &attacks::AllowFBtn},
};
// The attack's own lock is not in the list; its cooldown flag, cleared at the start, is what
// blocks a second jump attack.
const attacks::AttackSlot attacks::kJump{
    .request = &PlayerInputState::jumpattack,
    .lock = &attacks::AllowJBtn,
    .line = "jump",
    .clip = &attacks::jumpattackId,
    .aim = AimAssist::kJumpAttack,
    .closes = {&attacks::AllowMBtn, &attacks::AllowFBtn, &attacks::AllowLBtn},
    .cooldownOver = &attacks::allowToplayJumpAni,
    .readyButton = &attacks::JumpBtnAni,
    .readyFlag = "isActive",
    .cooldown = &attacks::JumpColl,
};
// The names cross over here: the beamattack request starts the fire breath with the FireAttack
// bool, while laserattack starts the beam with the BeamAttack bool. Check the slot, not the name,
// before changing either.
const attacks::AttackSlot attacks::kFire{
    .request = &PlayerInputState::beamattack,
    .lock = &attacks::AllowFBtn,
    .line = "fire",
    .clip = &attacks::FireattackId,
    .aim = AimAssist::kFire,
    .closes = {&attacks::AllowMBtn, &attacks::AllowLBtn, &attacks::AllowJBtn},
    .cooldownOver = &attacks::allowToplayFireAni,
    .readyButton = &attacks::fireBtnAni,
    .readyFlag = "btnActive",
    .cooldown = &attacks::FireColl,
};
// The beam leaves the fire breath's lock open: the breath may start during the beam once its
// cooldown is over.
const attacks::AttackSlot attacks::kBeam{
    .request = &PlayerInputState::laserattack,
    .lock = &attacks::AllowLBtn,
    .line = "laser",
    .clip = &attacks::beamttackId,
    .aim = AimAssist::kBeam,
    .closes = {&attacks::AllowLBtn, &attacks::AllowJBtn, &attacks::AllowMBtn},
};

void attacks::attack1() {
  StartAttack(kMelee);
}

void attacks::attack2() {
  StartAttack(kJump);
}

void attacks::attack3() {
  StartAttack(kFire);
}

void attacks::attack4() {
  StartAttack(kBeam);
}

// The request is dropped whether or not the attack started: requests are not queued. A
// cooldown attack's button shows it ready every frame its lock is open and its cooldown over.
void attacks::StartAttack(const AttackSlot& slot) {
  PlayerInputState* in = _input.Get();
  if (!in) return;
  bool& request = in->*slot.request;
  // An attack without a cooldown needs only its lock. A jump request with AllowJBtn open but
  // allowToplayJumpAni false is not ready; it is cleared below and has to be made again.
  const bool ready = this->*slot.lock && (!slot.cooldownOver || this->*slot.cooldownOver);
  if (ready && slot.cooldownOver) Flag(this->*slot.readyButton, slot.readyFlag, true);
  if (ready && request) {
    eng::Log::Info(slot.line);
    if (slot.cooldownOver) Flag(this->*slot.readyButton, slot.readyFlag, false);
    // A bool, not a trigger: it stays true until AllowBtnUse clears it.
    if (eng::Animator* a = Anim.Get()) a->SetBool(this->*slot.clip, true);
    if (AimAssist* aim = aim_.Get()) aim->Begin(slot.aim);
    // Stops the run as the attack begins. This happens once, at the start, so stick input written
    // afterwards moves the player again.
    in->move = glm::vec2(0.0f);
    in->sprint = false;
    if (slot.cooldownOver) {
      // Cleared before the cooldown clip is played, so the ready flag is not raised again next
      // frame and the attack stays shut until the flag is set once more.
      this->*slot.cooldownOver = false;
      Trigger(this->*slot.cooldown, "play");
    }
    // Closing the locks here, inside the frame, is what makes the attack calls that follow in
    // Update see them shut.
    for (bool attacks::*lock : slot.closes) this->*lock = false;
  }
  request = false;
}

// The fist can hit between this call and PunchOf. PunchOf also hides Puncheffect, which this
// method does not show.
void attacks::PunchOn() {
  EnableCollider<eng::CapsuleCollider>(Punch, true);
  Effect(&AudioClipsSource::PlayerMeleAttack);
}

void attacks::PunchOf() {
  EnableCollider<eng::CapsuleCollider>(Punch, false);
  eng::SetActive(Puncheffect, false);
}

void attacks::GenerateCracks() {
  Pooler* pool = Pooler::instance();
  eng::GameObject* feet = Foots.Get();
  // The cracks appear at the position of Foots at this moment. Without a pool or Foots only the
  // sound plays.
  if (pool && feet) pool->spawnfrompool("Cracks", feet->transform().position());
  Effect(&AudioClipsSource::PlayerjumpAttack);
}

void attacks::FootsDust1() {
  if (eng::ParticleSystem* p = DustParticles1.Get()) p->Play();
}

void attacks::FootDust2() {
  if (eng::ParticleSystem* p = DustParticles2.Get()) p->Play();
}

// Shows the beam and plays its sound, but does not make it hit: laserboxon enables the hit box
// separately, so the beam can be seen before it does damage.
void attacks::FireEffectActive() {
  eng::SetActive(FireBeam, true);
  Effect(&AudioClipsSource::PlayerBeamAttack);
}

void attacks::laserboxon() {
  EnableCollider<eng::BoxCollider>(laserBox, true);
  Haptics::Vibrate();
}

void attacks::FireEffectDeActive() {
  // Ends both parts of the beam, the hit box from laserboxon and the visible object from
  // FireEffectActive.
  EnableCollider<eng::BoxCollider>(laserBox, false);
  eng::SetActive(FireBeam, false);
}

// The breath's hit box and its particles start together, and FireOff ends both. FireOff must
// follow, as nothing in this method limits the time.
void attacks::fireON() {
  EnableCollider<eng::BoxCollider>(fireMounth, true);
  for (const auto& p : fire)
    if (eng::ParticleSystem* ps = p.Get()) ps->Play();
  Effect(&AudioClipsSource::EnemyFireAttackSound);
}

void attacks::FireOff() {
  EnableCollider<eng::BoxCollider>(fireMounth, false);
  for (const auto& p : fire)
    if (eng::ParticleSystem* ps = p.Get()) ps->Stop();
}

// Ends whichever attack is running, so it clears all four bools without asking which one was set.
// The beam closes its own lock and depends on the locks being opened again. Cooldown flags are
// left alone, so jump and fire may still have to wait.
void attacks::AllowBtnUse() {
  OpenLocks();
  if (eng::Animator* a = Anim.Get()) {
    a->SetBool(beamttackId, false);
    a->SetBool(meleaId, false);
    a->SetBool(jumpattackId, false);
    a->SetBool(FireattackId, false);
  }
}

void attacks::SoundDeath() {
  game_sound::StopMusic(&AudioClipsSource::GamePlayClip);
  Effect(&AudioClipsSource::PlayerDie);
}

// One call per hit. Blood sets the red screen to 0.01 after a first short wait; Bloodalpha waits
// 0.1 s longer before its fade begins and then takes over the same image.
void attacks::damgedeffect() {
  Haptics::Vibrate();
  hit_volume::Hurt();
  Effect(&AudioClipsSource::PalyerHit);
  StartCoroutine(Blood());
  StartCoroutine(Bloodalpha());
}

void attacks::SetRedScreenAlpha(float alpha) {
  // Reduce flashing holds the vignette low; its clear middle keeps it from being a full-screen
  // flash at any strength.
  alpha *= eng::Accessibility::FlashScale();
  // Only the alpha varies; the colour stays white, so the picture shows its own colours.
  if (eng::GameObject* o = RedScreen.Get())
    if (eng::Image* image = o->GetComponent<eng::Image>()) image->color = glm::vec4(1, 1, 1, alpha);
}

eng::Routine attacks::Blood() {
  float alpha = 0.0f;
  co_await eng::WaitSeconds{0.01f};
  alpha += 0.01f;
  SetRedScreenAlpha(alpha);
}

eng::Routine attacks::Bloodalpha() {
  co_await eng::WaitSeconds{0.1f};
  float alpha = 0.5f;
  // The first value written is 0.49, then each step takes off 0.01, about 50 steps in all. The
  // test comes after the write, so the last value is at or below zero and the picture ends fully
  // clear.
  do {
    co_await eng::WaitSeconds{0.01f};
    alpha -= 0.01f;
    SetRedScreenAlpha(alpha);
  } while (alpha > 0.0f);
}

void attacks::PlayerDeath() {
  if (eng::Animator* a = Anim.Get()) a->SetTrigger("Deathtig");
  isAlive = false;
  eng::SetActive(controllers, false);
  if (PlayerInputState* in = _input.Get()) {
    // Hiding the controls does not undo what they last wrote, so move and look are zeroed here to
    // keep the dead player and the camera from carrying on.
    in->move = glm::vec2(0.0f);
    in->look = glm::vec2(0.0f);
  }
  // The method is named by a string, so renaming deathpanel means changing this text and its entry
  // in Ops as well.
  Invoke("deathpanel", 6.0f);
}

void attacks::deathpanel() {
  // The table's second entry (straight to the level-over panel) is never drawn: the range's
  // upper end is exclusive.
  if (tf[static_cast<size_t>(eng::Random::Range(0, 1))]) {
    isAlive = false;
    Effect(&AudioClipsSource::BackButtonClip);
    eng::SetActive(WatchVideoPannel, true);
  } else {
    Effect(&AudioClipsSource::LevelOverMusic);
    eng::SetActive(LevelOverPannel, true);
  }
}

void attacks::watchvideoYes() {
  Effect(&AudioClipsSource::ButtonClick);
  if (AdsManager* ads = AdsManager::Instance()) {
    // The offer stays up until the "Revive" reward arrives; a missing video is the ad
    // manager's business.
    ads->ShowRewardedAd("Revive", 0);
    return;
  }
  // Without an ad manager a yes is handled as a no, so the player reaches the level-over panel
  // instead of being stuck on the offer.
  watchvidoeNo();
}

void attacks::watchvidoeNo() {
  Effect(&AudioClipsSource::ButtonClick);
  // The offer is taken down before the level-over panel comes up, so the two are not left showing
  // together.
  eng::SetActive(WatchVideoPannel, false);
  eng::SetActive(LevelOverPannel, true);
  Effect(&AudioClipsSource::LevelOverMusic);
}

// The images stay visible and merely stop catching touches. This list must match the one in
// btnAbled: an image named only here would stay dead to touch after the buttons are enabled again.
void attacks::btnDisabled() {
  for (auto* image :
       {&btnfireCool, &btnJumpCool, &AllowLBtnIMG, &AllowMBtnIMG, &AllowJBtnIMG, &AllowFBtnIMG})
    CatchTouches(*image, false);
}

void attacks::btnAbled() {
  for (auto* image :
       {&btnfireCool, &btnJumpCool, &AllowLBtnIMG, &AllowMBtnIMG, &AllowJBtnIMG, &AllowFBtnIMG})
    CatchTouches(*image, true);
}

const eng::OpTable& attacks::Ops() const {
  // Built on the first call and shared by all instances. Callers use the quoted text, so it must
  // stay as it is even if a method is renamed in the code.
  static const eng::OpTable table{
      eng::Op<&attacks::PunchOn>("PunchOn"),
      eng::Op<&attacks::PunchOf>("PunchOf"),
      eng::Op<&attacks::GenerateCracks>("GenerateCracks"),
      eng::Op<&attacks::FootsDust1>("FootsDust1"),
      eng::Op<&attacks::FootDust2>("FootDust2"),
      eng::Op<&attacks::FootsDust1off>("FootsDust1off"),
      eng::Op<&attacks::FootDust2off>("FootDust2off"),
      eng::Op<&attacks::AllowUse>("AllowUse"),
      eng::Op<&attacks::FireEffectActive>("FireEffectActive"),
      eng::Op<&attacks::laserboxon>("laserboxon"),
      eng::Op<&attacks::FireEffectDeActive>("FireEffectDeActive"),
      eng::Op<&attacks::fireON>("fireON"),
      eng::Op<&attacks::FireOff>("FireOff"),
      eng::Op<&attacks::AllowBtnUse>("AllowBtnUse"),
      eng::Op<&attacks::SoundDeath>("SoundDeath"),
      eng::Op<&attacks::damgedeffect>("damgedeffect"),
      eng::Op<&attacks::PlayerDeath>("PlayerDeath"),
      eng::Op<&attacks::watchvideoYes>("watchvideoYes"),
      eng::Op<&attacks::watchvidoeNo>("watchvidoeNo"),
      eng::Op<&attacks::btnDisabled>("btnDisabled"),
      eng::Op<&attacks::btnAbled>("btnAbled"),
      eng::Op<&attacks::deathpanel>("deathpanel"),
  };
  return table;
}
