/*
 * Switches three flames, either one at a time or all together for the main attack. Lighting them
 * needs a living player and plays the fire sound; putting them out needs neither. A death puts out
 * all three through BigMonster::XpGive.
 */
#include "enemies/hydra.h"

#include "audio/GameSound.h"
#include "platform/GameObject.h"
#include "play/AliveFlag.h"

// The three single-flame operations share this check and sound, so a change here reaches each of
// them but not MainAttackOn.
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
  // Played once for the whole attack; going through FlameOn for each flame would start the same
  // sound three times.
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

// Covers all the flames whichever attack was running, so no record of the current attack is
// needed.
void hydra::HideAttackEffects() {
  MainAttackOff();
  flame1Off();
  flame2Off();
  flame3Off();
}

const eng::OpTable& hydra::Ops() const {
  // Animation events find their targets by these names, so keep a row in step with its method.
  static const eng::OpTable table(BaseOps(), {
                                                 eng::Op<&hydra::flame1On>("flame1On"),
                                                 eng::Op<&hydra::flame2On>("flame2On"),
                                                 eng::Op<&hydra::flame3On>("flame3On"),
                                                 eng::Op<&hydra::flame1Off>("flame1Off"),
                                                 eng::Op<&hydra::flame2Off>("flame2Off"),
                                                 eng::Op<&hydra::flame3Off>("flame3Off"),
                                                 eng::Op<&hydra::MainAttackOn>("MainAttackOn"),
                                                 eng::Op<&hydra::MainAttackOff>("MainAttackOff"),
                                             });
  return table;
}
