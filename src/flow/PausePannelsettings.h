// The complete settings panel of the pause screen: it shows the stored quality and puts the
// four stored settings on its sliders when shown, and its handlers apply and store changes.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

class PausePannelsettings : public eng::Behaviour {
  ENG_COMPONENT(PausePannelsettings)

 public:
  // Highlight, then CamSensX, CamSensY, sound, music from the store. A slider that already
  // shows its stored value runs no handler, so the sound manager is left alone.
  void OnEnable() override;

  void changeSensX(float newCvX);
  void changeSensY(float newCvY);
  void ControlSound(float Soundval);
  void ControlMusic(float Soundval);
  void lowSetting(int index);   // draw distance 100
  void medSetting(int index);   // draw distance 150
  void highSetting(int index);  // draw distance 300

  std::vector<eng::Ref<eng::Image>> btns;  // highlight images by quality: 0 low, 1 med, 2 high
  eng::Ref<eng::Slider> CamSensX;          // SensX
  eng::Ref<eng::Slider> CamSensY;          // SensY
  eng::Ref<eng::Slider> sound;             // effects volume 0..1
  eng::Ref<eng::Slider> music;             // music volume 0..1

 private:
  void ChangeQuality(int index, float drawDistance);
};
