// The desktop's device services through SDL: pointer lock as relative mouse mode, links in the
// system browser, quit through the engine, vibration as a rumble on a connected pad.
#pragma once

#include "platform/device/DeviceServices.h"

namespace eng {

class SdlDevice final : public DeviceServices {
 public:
  void Attach(Engine& engine) override { engine_ = &engine; }

  int rumbleMilliseconds = 250;

 protected:
  void DoVibrate() override;
  void DoOpenURL(const std::string& url) override;
  void DoQuit() override;
  void DoSetPointerLock(bool locked) override;
  void DoSetSleepTimeout(int timeout) override;
  std::vector<std::string> DoPreferredLocales() override;

 private:
  Engine* engine_ = nullptr;
};

}  // namespace eng
