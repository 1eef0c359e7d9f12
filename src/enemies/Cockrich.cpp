/*
 * Runs the wing attack: windon vibrates, plays the sound and shows the wind, and windoff hides it.
 * A death reaches windoff too, through BigMonster::XpGive.
 */
#include "enemies/Cockrich.h"

#include "audio/GameSound.h"
#include "enemies/EnemyFx.h"
#include "platform/GameObject.h"
#include "play/AliveFlag.h"

void Cockrich::windon() {
  if (!alive_flag::Get()) return;
  enemy_fx::Vibrate();
  game_sound::Effect(&AudioClipsSource::EnemywindAttackSound);
  eng::SetActive(windEffect, true);
}

// Has no alive check, so wind already showing when the player dies can still be switched off.
void Cockrich::windoff() {
  eng::SetActive(windEffect, false);
}

void Cockrich::HideAttackEffects() {
  windoff();
}

const eng::OpTable& Cockrich::Ops() const {
  static const eng::OpTable table(BaseOps(), {
                                                 eng::Op<&Cockrich::windon>("windon"),
                                                 eng::Op<&Cockrich::windoff>("windoff"),
                                             });
  return table;
}
