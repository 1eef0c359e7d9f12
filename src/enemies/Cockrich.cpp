#include "enemies/Cockrich.h"

#include "audio/GameSound.h"
#include "enemies/EnemyFx.h"
#include "play/AliveFlag.h"
#include "play/GameplayManager.h"

void Cockrich::windon() {
  if (!alive_flag::Get()) return;
  enemy_fx::Vibrate();
  game_sound::Effect(&AudioClipsSource::EnemywindAttackSound);
  eng::SetActive(windEffect, true);
}

void Cockrich::windoff() {
  eng::SetActive(windEffect, false);
}

void Cockrich::enemyattacksound() {
  if (alive_flag::Get()) game_sound::Effect(&AudioClipsSource::EnemymeleAttckSound);
}

void Cockrich::OnDam() {
  game_sound::Effect(&AudioClipsSource::BigEnemyHit);
  game_sound::Effect(&AudioClipsSource::smallEnemyHit);
  enemy_fx::HealthBar(HP, kHealthDivisor);
}

void Cockrich::XpGive() {
  windoff();
  GameplayManager::WinCondition += 1;
  Invoke("selfoff", kSelfOffSeconds);
  enemy_fx::AddXp(XpGivesOnDeath);
}

void Cockrich::dieSound() {
  game_sound::Effect(&AudioClipsSource::BigEnemyDie);
}

void Cockrich::selfoff() {
  eng::SetActive(SELF, false);
}

const eng::OpTable& Cockrich::Ops() const {
  static const eng::OpTable table{
      eng::Op<&Cockrich::windon>("windon"),
      eng::Op<&Cockrich::windoff>("windoff"),
      eng::Op<&Cockrich::enemyattacksound>("enemyattacksound"),
      eng::Op<&Cockrich::OnDam>("OnDam"),
      eng::Op<&Cockrich::XpGive>("XpGive"),
      eng::Op<&Cockrich::dieSound>("dieSound"),
      eng::Op<&Cockrich::selfoff>("selfoff"),
  };
  return table;
}
