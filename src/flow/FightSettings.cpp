/*
 * Fills the fight's settings rows from the store when the panel is enabled and stores each change
 * at once. Switches flip the stored value and are redrawn from it. Difficulty and camera distance
 * are checked first, so the store and the highlight receive the same valid number.
 */
#include "flow/FightSettings.h"

#include <string>

#include "core/Constants.h"
#include "flow/QualitySettings.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

// Runs at each enabling, so a panel opened later picks up values changed on the other one.
void FightSettings::OnEnable() {
  if (eng::Slider* s = shake.Get()) s->SetValue(Constants::CameraShake());
  ShowSwitches();
  quality_settings::Highlight(difficulty, Constants::Difficulty());
  quality_settings::Highlight(cameraDistance, Constants::CameraDistance());
}

void FightSettings::ShowSwitches() {
  quality_settings::ShowSwitch(hapticsCaption.Get(), hapticsFace.Get(), Constants::Haptics(),
                               onColor, offColor);
  quality_settings::ShowSwitch(aimAssistCaption.Get(), aimAssistFace.Get(), Constants::AimAssist(),
                               onColor, offColor);
}

// Needs no redraw, as the slider that sent the value already shows it.
void FightSettings::ChangeShake(float value) {
  Constants::SetCameraShake(value);
}

void FightSettings::ToggleHaptics() {
  // Flips the stored value and not the caption, so the store alone decides the new state.
  Constants::SetHaptics(!Constants::Haptics());
  ShowSwitches();
}

void FightSettings::ToggleAimAssist() {
  Constants::SetAimAssist(!Constants::AimAssist());
  ShowSwitches();
}

void FightSettings::ChangeDifficulty(int level) {
  if (level < Constants::kEasy || level > Constants::kHard) {
    eng::Log::Warning("Object '" + gameObject().Path() + "': FightSettings: difficulty " +
                      std::to_string(level) + " is not 0, 1 or 2; normal is stored");
    // Replaced before both uses below: a level of 7 logs a warning, then normal is stored and
    // highlighted.
    level = Constants::kNormal;
  }
  Constants::SetDifficulty(level);
  quality_settings::Highlight(difficulty, level);
}

void FightSettings::ChangeCameraDistance(int distance) {
  // The limits match the three highlight images, indexes 0 to 2; a distance of 3 becomes 1.
  if (distance < 0 || distance > 2) {
    eng::Log::Warning("Object '" + gameObject().Path() + "': FightSettings: camera distance " +
                      std::to_string(distance) + " is not 0, 1 or 2; normal is stored");
    distance = 1;
  }
  Constants::SetCameraDistance(distance);
  quality_settings::Highlight(cameraDistance, distance);
}

const eng::OpTable& FightSettings::Ops() const {
  static const eng::OpTable table{
      eng::Op<&FightSettings::ChangeShake>("ChangeShake"),
      eng::Op<&FightSettings::ToggleHaptics>("ToggleHaptics"),
      eng::Op<&FightSettings::ToggleAimAssist>("ToggleAimAssist"),
      eng::Op<&FightSettings::ChangeDifficulty>("ChangeDifficulty"),
      eng::Op<&FightSettings::ChangeCameraDistance>("ChangeCameraDistance"),
  };
  return table;
}
