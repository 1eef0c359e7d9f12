#include "enemies/Dragon.h"

#include "audio/GameSound.h"
#include "enemies/EnemyFx.h"
#include "play/AliveFlag.h"
#include "play/GameplayManager.h"

void Dragon::fireOn() {
  if (!alive_flag::Get()) return;
  game_sound::Effect(&AudioClipsSource::EnemyFireAttackSound);
  for (auto* flame : {&flame1, &flame2, &flame3, &flame4, &flame5}) eng::SetActive(*flame, true);
}

void Dragon::fireOff() {
  for (auto* flame : {&flame1, &flame2, &flame3, &flame4, &flame5}) eng::SetActive(*flame, false);
}

void Dragon::enemyattacksound() {
  if (alive_flag::Get()) game_sound::Effect(&AudioClipsSource::EnemymeleAttckSound);
}

void Dragon::OnDam() {
  game_sound::Effect(&AudioClipsSource::BigEnemyHit);
  game_sound::Effect(&AudioClipsSource::smallEnemyHit);
  enemy_fx::HealthBar(HP, kHealthDivisor);
}

void Dragon::XpGive() {
  enemy_fx::AddXp(XpGivesOnDeath);
  fireOff();
  Invoke("selfoff", kSelfOffSeconds);
  GameplayManager::WinCondition += 1;
}

void Dragon::dieSound() {
  game_sound::Effect(&AudioClipsSource::BigEnemyDie);
}

void Dragon::selfoff() {
  eng::SetActive(SELF, false);
}

const eng::OpTable& Dragon::Ops() const {
  static const eng::OpTable table{
      eng::Op<&Dragon::fireOn>("fireOn"),
      eng::Op<&Dragon::fireOff>("fireOff"),
      eng::Op<&Dragon::enemyattacksound>("enemyattacksound"),
      eng::Op<&Dragon::OnDam>("OnDam"),
      eng::Op<&Dragon::XpGive>("XpGive"),
      eng::Op<&Dragon::dieSound>("dieSound"),
      eng::Op<&Dragon::selfoff>("selfoff"),
  };
  return table;
}
