/*
 * Keeps in next_ the earliest time the next frame may start; Wait sleeps up to it and moves it on
 * by one period, and a written preference replaces the cap at once.
 */
#include "platform/window/FramePacer.h"

#include <string>
#include <thread>
#include <variant>

#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

namespace eng {

FramePacer::FramePacer() {
  cap_ = Checked(PlayerPrefs::GetInt(kPrefKey, kDefaultCap));
  EngineEvents::AddListener(this);
}

FramePacer::~FramePacer() {
  EngineEvents::RemoveListener(this);
}

int FramePacer::Checked(int fps) {
  if (fps == 0 || fps == 30 || fps == 60) return fps;
  Log::Warning("FramePacer: stored " + std::string(kPrefKey) + " " + std::to_string(fps) +
               " is not 0, 30 or 60; using " + std::to_string(kDefaultCap));
  return kDefaultCap;
}

void FramePacer::SetCap(int fps) {
  cap_ = Checked(fps);
  // Drops the wait planned under the old cap.
  next_ = Clock::now();
}

void FramePacer::OnPrefWrite(std::string_view key, const PrefValue& value) {
  if (key != kPrefKey) return;
  if (const int* fps = std::get_if<int>(&value)) {
    SetCap(*fps);
  } else {
    Log::Warning("FramePacer: " + std::string(kPrefKey) + " written as a non-integer; using " +
                 std::to_string(kDefaultCap));
    SetCap(kDefaultCap);
  }
}

void FramePacer::Wait() {
  const Clock::time_point now = Clock::now();
  if (cap_ == 0) {
    next_ = now;
    return;
  }
  const auto period = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1.0 / static_cast<double>(cap_)));
  if (next_ > now) std::this_thread::sleep_until(next_);
  // At 60 the period is about 16.7 ms: if next_ was 100 ms and the frame came at 110, the next may
  // start at 126.7, not 116.7.
  next_ = std::max(next_, now) + period;
}

}  // namespace eng
