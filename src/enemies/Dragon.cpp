/*
 * Switches the five breath flames as one group, with a single sound per attack. A death puts them
 * out through BigMonster::XpGive.
 */
#include "enemies/Dragon.h"

#include "audio/GameSound.h"
#include "platform/GameObject.h"
#include "play/AliveFlag.h"

void Dragon::fireOn() {
  if (!alive_flag::Get()) return;
  game_sound::Effect(&AudioClipsSource::EnemyFireAttackSound);
  // The list holds addresses because a braced list of the refs themselves would copy each one.
  for (auto* flame : {&flame1, &flame2, &flame3, &flame4, &flame5}) eng::SetActive(*flame, true);
}

void Dragon::fireOff() {
  for (auto* flame : {&flame1, &flame2, &flame3, &flame4, &flame5}) eng::SetActive(*flame, false);
}

void Dragon::HideAttackEffects() {
  fireOff();
}

const eng::OpTable& Dragon::Ops() const {
  static const eng::OpTable table(BaseOps(), {
                                                 eng::Op<&Dragon::fireOn>("fireOn"),
                                                 eng::Op<&Dragon::fireOff>("fireOff"),
                                             });
  return table;
}
