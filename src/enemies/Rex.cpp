/*
 * Handles a small enemy's hits, its kill and its return. OnDam refreshes the bar and starts the
 * burning, while Death hides the bar and starts two timers. The first, makeoff, hides this enemy;
 * the second, respwan, brings back whichever hidden enemy the spawner offers, which may be a
 * different one.
 */
#include "enemies/Rex.h"

#include <glm/gtc/quaternion.hpp>

#include "audio/GameSound.h"
#include "combat/fireAttack.h"
#include "enemies/EnemyFx.h"
#include "enemies/SmallEnemyRespawn.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/ParticleSystem.h"
#include "play/AliveFlag.h"

void Rex::Start() {
  enemy_fx::SetFill(HP, 1.0f);
}

void Rex::OnDam() {
  game_sound::Effect(&AudioClipsSource::smallEnemyHit);
  enemy_fx::HealthBar(HP, kHealthDivisor);
  // The fire breath sets the flag just before its damage call, which notifies us, so the flag
  // here means this very hit was fire.
  if (fireAttack::fromfire) {
    if (eng::ParticleSystem* burning = fire.Get()) burning->Play();
    // Clearing the shared flag uses up this fire hit, so a later ordinary hit does not start the
    // burning again.
    fireAttack::fromfire = false;
  }
}

void Rex::XpGive() {
  enemy_fx::AddXp(XpGivesOnDeath);
}

void Rex::Death() {
  eng::Log::Info("Death");
  eng::SetActive(HPbar, false);
  // Both delays count from the death, so respwan comes 5 seconds after makeoff (13 - 8). Keep
  // makeoff the shorter one: the spawner offers only hidden enemies.
  Invoke("makeoff", kMakeOffSeconds);
  Invoke("respwan", kRespawnSeconds);
}

void Rex::dieSound() {
  game_sound::Effect(&AudioClipsSource::BigEnemyDie);
}

void Rex::smallenemyattacksound() {
  if (alive_flag::Get()) game_sound::Effect(&AudioClipsSource::SmallEnemyAttck);
}

void Rex::makeoff() {
  gameObject().SetActive(false);
}

void Rex::makeff() {
  gameObject().SetActive(false);
}

void Rex::ResetBar() {
  enemy_fx::SetFill(HP, 1.0f);
  eng::SetActive(HPbar, true);
}

void Rex::respwan() {
  fireAttack::fromfire = false;
  eng::GameObject* back = small_enemy::NextHidden();
  // GLM takes w first, so this is the identity rotation. It applies to this enemy, even when none
  // comes back.
  transform().SetRotation(glm::quat(1, 0, 0, 0));
  if (!back) return;
  ResetBar();
  small_enemy::BringBack(*back);
}

const eng::OpTable& Rex::Ops() const {
  static const eng::OpTable table{
      eng::Op<&Rex::OnDam>("OnDam"),
      eng::Op<&Rex::XpGive>("XpGive"),
      eng::Op<&Rex::Death>("Death"),
      eng::Op<&Rex::dieSound>("dieSound"),
      eng::Op<&Rex::smallenemyattacksound>("smallenemyattacksound"),
      eng::Op<&Rex::makeoff>("makeoff"),
      eng::Op<&Rex::makeff>("makeff"),
      eng::Op<&Rex::respwan>("respwan"),
      eng::Op<&Rex::ResetBar>("ResetBar"),
  };
  return table;
}
