#include "enemies/MecVarkaan.h"

#include "audio/GameSound.h"
#include "enemies/EnemyFx.h"
#include "play/AliveFlag.h"
#include "play/GameplayManager.h"

void MecVarkaan::laserEffectOn() {
  if (!alive_flag::Get()) return;
  game_sound::Effect(&AudioClipsSource::PlayerBeamAttack);
  eng::SetActive(laserEffect, true);
}

void MecVarkaan::laserEffectOff() {
  eng::SetActive(laserEffect, false);
}
void MecVarkaan::PunchEffectOn() {
  eng::SetActive(Puncheffect, true);
}
void MecVarkaan::PunchEffectOff() {
  eng::SetActive(Puncheffect, false);
}
void MecVarkaan::JumpEffectOn() {
  eng::SetActive(Jumpeffect, true);
}
void MecVarkaan::JumpEffectOff() {
  eng::SetActive(Jumpeffect, false);
}

void MecVarkaan::enemyattacksound() {
  if (alive_flag::Get()) game_sound::Effect(&AudioClipsSource::EnemymeleAttckSound);
}

void MecVarkaan::OnDam() {
  game_sound::Effect(&AudioClipsSource::BigEnemyHit);
  game_sound::Effect(&AudioClipsSource::smallEnemyHit);
  enemy_fx::HealthBar(HP, kHealthDivisor);
}

void MecVarkaan::XpGive() {
  enemy_fx::AddXp(XpGivesOnDeath);
  laserEffectOff();
  JumpEffectOff();
  Invoke("selfoff", kSelfOffSeconds);
  GameplayManager::WinCondition += 1;
}

void MecVarkaan::dieSound() {
  game_sound::Effect(&AudioClipsSource::BigEnemyDie);
}

void MecVarkaan::selfoff() {
  eng::SetActive(SELF, false);
}

const eng::OpTable& MecVarkaan::Ops() const {
  static const eng::OpTable table{
      eng::Op<&MecVarkaan::laserEffectOn>("laserEffectOn"),
      eng::Op<&MecVarkaan::laserEffectOff>("laserEffectOff"),
      eng::Op<&MecVarkaan::PunchEffectOn>("PunchEffectOn"),
      eng::Op<&MecVarkaan::PunchEffectOff>("PunchEffectOff"),
      eng::Op<&MecVarkaan::JumpEffectOn>("JumpEffectOn"),
      eng::Op<&MecVarkaan::JumpEffectOff>("JumpEffectOff"),
      eng::Op<&MecVarkaan::enemyattacksound>("enemyattacksound"),
      eng::Op<&MecVarkaan::OnDam>("OnDam"),
      eng::Op<&MecVarkaan::XpGive>("XpGive"),
      eng::Op<&MecVarkaan::dieSound>("dieSound"),
      eng::Op<&MecVarkaan::selfoff>("selfoff"),
  };
  return table;
}
