#include "platform/device/none/RecordingDevice.h"

namespace eng {

void RecordingDevice::DoVibrate() {
  calls_.push_back({"vibrate", ""});
}

void RecordingDevice::DoOpenURL(const std::string& url) {
  calls_.push_back({"open_url", url});
}

void RecordingDevice::DoQuit() {
  calls_.push_back({"quit", ""});
  // The process-wide fallback may be asked outside any engine; there is no run to end then.
  if (Engine* engine = Engine::Current()) engine->RequestQuit();
}

void RecordingDevice::DoSetPointerLock(bool locked) {
  pointerLocked_ = locked;
  calls_.push_back({"pointer_lock", locked ? "true" : "false"});
}

void RecordingDevice::DoSetSleepTimeout(int timeout) {
  sleepTimeout_ = timeout;
  calls_.push_back({"sleep_timeout", std::to_string(timeout)});
}

}  // namespace eng
