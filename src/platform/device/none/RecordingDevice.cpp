#include "platform/device/none/RecordingDevice.h"

#include <cstdlib>
#include <string_view>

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

std::vector<std::string> RecordingDevice::DoPreferredLocales() {
  if (locales_) return *locales_;
  std::vector<std::string> out;
  if (const char* list = std::getenv("LANGUAGE")) {
    std::string_view rest(list);
    while (!rest.empty()) {
      const size_t colon = std::min(rest.find(':'), rest.size());
      if (colon > 0) out.emplace_back(rest.substr(0, colon));
      rest.remove_prefix(std::min(colon + 1, rest.size()));
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      out.emplace_back(value);
      break;
    }
  }
  return out;
}

}  // namespace eng
