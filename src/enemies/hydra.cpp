#include "enemies/hydra.h"

#include "audio/GameSound.h"
#include "enemies/EnemyFx.h"
#include "play/AliveFlag.h"
#include "play/GameplayManager.h"

void hydra::FlameOn(const eng::Ref<eng::GameObject>& flame) {
  if (!alive_flag::Get()) return;
  game_sound::Effect(&AudioClipsSource::EnemyFireAttackSound);
  eng::SetActive(flame, true);
}

void hydra::flame1On() {
  FlameOn(Flame1);
}
void hydra::flame2On() {
  FlameOn(Flame2);
}
void hydra::flame3On() {
  FlameOn(Flame3);
}
void hydra::flame1Off() {
  eng::SetActive(Flame1, false);
}
void hydra::flame2Off() {
  eng::SetActive(Flame2, false);
}
void hydra::flame3Off() {
  eng::SetActive(Flame3, false);
}

void hydra::MainAttackOn() {
  if (!alive_flag::Get()) return;
  game_sound::Effect(&AudioClipsSource::EnemyFireAttackSound);
  eng::SetActive(Flame1, true);
  eng::SetActive(Flame2, true);
  eng::SetActive(Flame3, true);
}

void hydra::MainAttackOff() {
  eng::SetActive(Flame1, false);
  eng::SetActive(Flame2, false);
  eng::SetActive(Flame3, false);
}

void hydra::enemyattacksound() {
  if (alive_flag::Get()) game_sound::Effect(&AudioClipsSource::EnemymeleAttckSound);
}

void hydra::OnDam() {
  game_sound::Effect(&AudioClipsSource::BigEnemyHit);
  game_sound::Effect(&AudioClipsSource::smallEnemyHit);
  enemy_fx::HealthBar(HP, kHealthDivisor);
}

void hydra::XpGive() {
  GameplayManager::WinCondition += 1;
  MainAttackOff();
  flame1Off();
  flame2Off();
  flame3Off();
  Invoke("selfoff", kSelfOffSeconds);
  enemy_fx::AddXp(XpGivesOnDeath);
}

void hydra::dieSound() {
  game_sound::Effect(&AudioClipsSource::BigEnemyDie);
}

void hydra::selfoff() {
  eng::SetActive(SELF, false);
}

const eng::OpTable& hydra::Ops() const {
  static const eng::OpTable table{
      eng::Op<&hydra::flame1On>("flame1On"),
      eng::Op<&hydra::flame2On>("flame2On"),
      eng::Op<&hydra::flame3On>("flame3On"),
      eng::Op<&hydra::flame1Off>("flame1Off"),
      eng::Op<&hydra::flame2Off>("flame2Off"),
      eng::Op<&hydra::flame3Off>("flame3Off"),
      eng::Op<&hydra::MainAttackOn>("MainAttackOn"),
      eng::Op<&hydra::MainAttackOff>("MainAttackOff"),
      eng::Op<&hydra::enemyattacksound>("enemyattacksound"),
      eng::Op<&hydra::OnDam>("OnDam"),
      eng::Op<&hydra::XpGive>("XpGive"),
      eng::Op<&hydra::dieSound>("dieSound"),
      eng::Op<&hydra::selfoff>("selfoff"),
  };
  return table;
}
