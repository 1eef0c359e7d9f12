/*
 * Plays out the death of an enemy with a ragdoll. Death hides the bar and starts both timers,
 * dieSound swaps the body for the ragdoll, makeoff hides the whole enemy, and respwan asks the
 * spawner for one to bring back.
 */
#include "enemies/RexRagdollControl.h"

#include "audio/GameSound.h"
#include "combat/fireAttack.h"
#include "enemies/EnemyFx.h"
#include "enemies/SmallEnemyRespawn.h"
#include "platform/GameObject.h"

eng::Ref<RexRagdollControl> RexRagdollControl::instance_;

RexRagdollControl* RexRagdollControl::instance() {
  return instance_.Get();
}

void RexRagdollControl::Awake() {
  if (!instance_) instance_ = this;
}

void RexRagdollControl::OnDestroy() {
  // Only the registered enemy clears the instance, so destroying another one leaves it in place.
  if (instance_.Get() == this) instance_ = nullptr;
}

void RexRagdollControl::Death() {
  eng::SetActive(HPbar, false);
  Invoke("makeoff", kMakeOffSeconds);
  Invoke("respwan", kRespawnSeconds);
}

void RexRagdollControl::dieSound() {
  gameObject().SetActive(false);
  if (eng::GameObject* ragdoll = Ragdoll.Get()) {
    // The pose is copied before the ragdoll is shown, so it appears where the body stood and not
    // where it last lay.
    ragdoll->transform().SetPosition(transform().position());
    ragdoll->transform().SetRotation(transform().rotation());
    ragdoll->SetActive(true);
  }
  game_sound::Effect(&AudioClipsSource::BigEnemyDie);
}

void RexRagdollControl::makeoff() {
  gameObject().SetActive(false);
  // The spawner pools the enemy's root and hands out only hidden roots; hiding the body alone
  // would leave the ragdoll lying there and the enemy out of the respawn cycle for good.
  if (eng::GameObject* root = gameObject().parent()) root->SetActive(false);
}

void RexRagdollControl::ResetBar() {
  enemy_fx::SetFill(HP, 1.0f);
  eng::SetActive(HPbar, true);
}

void RexRagdollControl::respwan() {
  // The bar and the fire flag are reset even when no hidden enemy is found.
  ResetBar();
  fireAttack::fromfire = false;
  eng::GameObject* back = small_enemy::NextHidden();
  if (!back) return;
  small_enemy::BringBack(*back);
  // Shows only this body, which dieSound and makeoff hid. Showing a root is up to BringBack, and
  // that may have been another enemy's.
  gameObject().SetActive(true);
}

const eng::OpTable& RexRagdollControl::Ops() const {
  static const eng::OpTable table{
      eng::Op<&RexRagdollControl::Death>("Death"),
      eng::Op<&RexRagdollControl::dieSound>("dieSound"),
      eng::Op<&RexRagdollControl::makeoff>("makeoff"),
      eng::Op<&RexRagdollControl::respwan>("respwan"),
      eng::Op<&RexRagdollControl::ResetBar>("ResetBar"),
  };
  return table;
}
