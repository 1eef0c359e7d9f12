/*
 * Turns the AI component's notifications into sounds, a health-bar update and the award for a
 * kill. At a death, XpGive hides the attack effects through the derived class, counts the kill and
 * starts the timer that ends in selfoff. The award order passed to the constructor decides which
 * of its two AddXp calls runs.
 */
#include "enemies/BigMonster.h"

#include "audio/GameSound.h"
#include "enemies/EnemyFx.h"
#include "platform/GameObject.h"
#include "play/AliveFlag.h"
#include "play/GameplayManager.h"

void BigMonster::enemyattacksound() {
  if (alive_flag::Get()) game_sound::Effect(&AudioClipsSource::EnemymeleAttckSound);
}

void BigMonster::OnDam() {
  game_sound::Effect(&AudioClipsSource::BigEnemyHit);
  game_sound::Effect(&AudioClipsSource::smallEnemyHit);
  enemy_fx::HealthBar(HP, healthDivisor_);
}

void BigMonster::XpGive() {
  if (award_ == AwardXp::kFirst) enemy_fx::AddXp(XpGivesOnDeath);
  HideAttackEffects();
  GameplayManager::WinCondition += 1;
  // The string matches the selfoff row in BaseOps.
  Invoke("selfoff", selfOffSeconds_);
  if (award_ == AwardXp::kLast) enemy_fx::AddXp(XpGivesOnDeath);
}

void BigMonster::dieSound() {
  game_sound::Effect(&AudioClipsSource::BigEnemyDie);
}

void BigMonster::selfoff() {
  eng::SetActive(SELF, false);
}

const eng::OpTable& BigMonster::BaseOps() {
  static const eng::OpTable table{
      eng::Op<&BigMonster::enemyattacksound>("enemyattacksound"),
      eng::Op<&BigMonster::OnDam>("OnDam"),
      eng::Op<&BigMonster::XpGive>("XpGive"),
      eng::Op<&BigMonster::dieSound>("dieSound"),
      eng::Op<&BigMonster::selfoff>("selfoff"),
  };
  return table;
}
