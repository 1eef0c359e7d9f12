/*
 * Switches the beam, punch and jump effects, each through its own pair of operations. Only the
 * beam checks that the player is alive and plays a sound. A death hides the beam and the jump
 * through BigMonster::XpGive.
 */
#include "enemies/MecVarkaan.h"

#include "audio/GameSound.h"
#include "platform/GameObject.h"
#include "play/AliveFlag.h"

void MecVarkaan::laserEffectOn() {
  // Leaving before the sound keeps the two together: with no living player there is neither noise
  // nor beam.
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

void MecVarkaan::HideAttackEffects() {
  laserEffectOff();
  JumpEffectOff();
}

const eng::OpTable& MecVarkaan::Ops() const {
  // Built once, on the first call, and shared by all instances; the rows from BaseOps are combined
  // with the ones below.
  static const eng::OpTable table(BaseOps(),
                                  {
                                      eng::Op<&MecVarkaan::laserEffectOn>("laserEffectOn"),
                                      eng::Op<&MecVarkaan::laserEffectOff>("laserEffectOff"),
                                      eng::Op<&MecVarkaan::PunchEffectOn>("PunchEffectOn"),
                                      eng::Op<&MecVarkaan::PunchEffectOff>("PunchEffectOff"),
                                      eng::Op<&MecVarkaan::JumpEffectOn>("JumpEffectOn"),
                                      eng::Op<&MecVarkaan::JumpEffectOff>("JumpEffectOff"),
                                  });
  return table;
}
