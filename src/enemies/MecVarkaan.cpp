#include "enemies/MecVarkaan.h"

#include "enemies/EnemyFx.h"
#include "play/AliveFlag.h"
#include "play/GameSound.h"
#include "play/GameplayManager.h"

void MecVarkaan::laserEffectOn() {
  if (!alive_flag::Get()) return;
  game_sound::Effect(&AudioClipsSource::PlayerBeamAttack);
  enemy_fx::Show(laserEffect, true);
}

void MecVarkaan::laserEffectOff() {
  enemy_fx::Show(laserEffect, false);
}
void MecVarkaan::PunchEffectOn() {
  enemy_fx::Show(Puncheffect, true);
}
void MecVarkaan::PunchEffectOff() {
  enemy_fx::Show(Puncheffect, false);
}
void MecVarkaan::JumpEffectOn() {
  enemy_fx::Show(Jumpeffect, true);
}
void MecVarkaan::JumpEffectOff() {
  enemy_fx::Show(Jumpeffect, false);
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
  enemy_fx::Show(SELF, false);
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
