/*
 * Ties the pause panel's sliders and quality buttons to the stored settings. Enabling the panel
 * reads Constants into the highlight and the four sliders. The slider handlers write back to
 * Constants, and the two volume handlers also pass the value to the SoundManager. The three
 * quality handlers differ in draw distance alone and share ChangeQuality.
 */
#include "flow/PausePannelsettings.h"

#include "audio/SoundManager.h"
#include "core/Constants.h"
#include "flow/QualitySettings.h"
#include "platform/GameObject.h"
#include "platform/Ops.h"

namespace {

// A slider that is not set is skipped, so a panel may leave some out.
void SetSlider(eng::Ref<eng::Slider>& slider, float value) {
  if (eng::Slider* s = slider.Get()) s->SetValue(value);
}

}  // namespace

void PausePannelsettings::OnEnable() {
  // A stored level outside the range is shown as the nearest valid one; the store itself is not
  // corrected here.
  quality_settings::Highlight(btns,
                              quality_settings::Nearest(Constants::Quality(), gameObject().Path()));
  SetSlider(CamSensX, Constants::SensX());
  SetSlider(CamSensY, Constants::SensY());
  SetSlider(sound, Constants::SoundVal());
  SetSlider(music, Constants::MusicVal());
}

void PausePannelsettings::changeSensX(float newCvX) {
  Constants::SetSensX(newCvX);
}

void PausePannelsettings::changeSensY(float newCvY) {
  Constants::SetSensY(newCvY);
}

void PausePannelsettings::ControlSound(float Soundval) {
  // A volume is 0 to 1 wherever it comes from: the slider, or a call by name.
  const std::optional<float> volume =
      eng::OpArgumentClamped(*this, "PausePannelsettings.ControlSound", Soundval, 0.0f, 1.0f);
  // An argument that yields no volume changes neither the sound nor the store.
  if (!volume) return;
  Soundval = *volume;
  // The volume is stored even when no sound manager exists, so the choice is not lost.
  if (SoundManager* s = SoundManager::instance()) s->SetEffectsVolume(Soundval);
  Constants::SetSoundVal(Soundval);
}

void PausePannelsettings::ControlMusic(float Soundval) {
  // A volume is 0 to 1 wherever it comes from: the slider, or a call by name.
  const std::optional<float> volume =
      eng::OpArgumentClamped(*this, "PausePannelsettings.ControlMusic", Soundval, 0.0f, 1.0f);
  if (!volume) return;
  Soundval = *volume;
  // Music has its own volume in both the manager and the store, so this leaves the effects alone.
  if (SoundManager* s = SoundManager::instance()) s->SetMusicVolume(Soundval);
  Constants::SetMusicVal(Soundval);
}

// The level comes from the caller's index and the distance from the handler, so each button must
// pass the index that fits: 0 for low, 1 for med, 2 for high. The index is held to the range once,
// so that the stored level and the highlighted one agree; 5 is applied and shown as 2.
void PausePannelsettings::ChangeQuality(int index, float drawDistance) {
  const int level = quality_settings::Nearest(index, gameObject().Path());
  quality_settings::Apply(level, drawDistance);
  quality_settings::Highlight(btns, level);
}

void PausePannelsettings::lowSetting(int index) {
  ChangeQuality(index, 100.0f);
}
void PausePannelsettings::medSetting(int index) {
  ChangeQuality(index, 150.0f);
}
void PausePannelsettings::highSetting(int index) {
  ChangeQuality(index, 300.0f);
}

const eng::OpTable& PausePannelsettings::Ops() const {
  static const eng::OpTable table{
      eng::Op<&PausePannelsettings::changeSensX>("changeSensX"),
      eng::Op<&PausePannelsettings::changeSensY>("changeSensY"),
      eng::Op<&PausePannelsettings::ControlSound>("ControlSound"),
      eng::Op<&PausePannelsettings::ControlMusic>("ControlMusic"),
      eng::Op<&PausePannelsettings::lowSetting>("lowSetting"),
      eng::Op<&PausePannelsettings::medSetting>("medSetting"),
      eng::Op<&PausePannelsettings::highSetting>("highSetting"),
  };
  return table;
}
