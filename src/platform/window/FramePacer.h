// Caps the frame rate at 30, 60 or unlimited (0) on top of vsync, for laptops and for players
// who prefer battery to smoothness. The cap is a stored preference, applied as soon as it is
// written (settings screen, scenario step), without a restart.
#pragma once

#include <chrono>
#include <string_view>

#include "platform/EngineEvents.h"

namespace eng {

class FramePacer final : public EngineListener {
 public:
  static constexpr std::string_view kPrefKey = "FrameCap";
  static constexpr int kDefaultCap = 60;

  // Reads the stored cap; listens for writes of it until destroyed.
  FramePacer();
  ~FramePacer() override;
  FramePacer(const FramePacer&) = delete;
  FramePacer& operator=(const FramePacer&) = delete;

  // 0, 30 or 60. Any other stored value is a warning and gives kDefaultCap.
  int cap() const { return cap_; }
  void SetCap(int framesPerSecond);
  // Sleeps until the cap allows the next frame. A frame that ran late does not earn the next
  // one a shorter wait (no catching up in bursts after a hitch).
  void Wait();

  void OnPrefWrite(std::string_view key, const PrefValue& value) override;

 private:
  using Clock = std::chrono::steady_clock;
  static int Checked(int framesPerSecond);

  int cap_ = kDefaultCap;
  Clock::time_point next_ = Clock::now();
};

}  // namespace eng
