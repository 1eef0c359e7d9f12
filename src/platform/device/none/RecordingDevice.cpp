/*
 * Carries out requests by noting them: each Do method passes its name and argument to Record, and
 * the lock and timeout also update the state that the getters return. Quit is the one request with
 * an effect outside the object.
 */
#include "platform/device/none/RecordingDevice.h"

#include <cstdlib>
#include <string_view>
#include <utility>

namespace eng {

RecordingDevice::RecordingDevice() {
  calls_.reserve(2 * kKept);
}

// With room for 512, the 513th request first drops the oldest 256 and the list then holds 257. The
// size never passes the reserved room, so the vector is not reallocated.
void RecordingDevice::Record(const char* op, std::string arg) {
  // The older half goes once the room is full: amortised, each request moves once.
  if (calls_.size() == 2 * kKept)
    calls_.erase(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(kKept));
  calls_.push_back({op, std::move(arg)});
  ++recorded_;
}

void RecordingDevice::DoVibrate() {
  Record("vibrate", "");
}

void RecordingDevice::DoOpenURL(const std::string& url) {
  Record("open_url", url);
}

void RecordingDevice::DoQuit() {
  Record("quit", "");
  // The process-wide fallback may be asked outside any engine; there is no run to end then.
  if (Engine* engine = Engine::Current()) engine->RequestQuit();
}

void RecordingDevice::DoSetPointerLock(bool locked) {
  pointerLocked_ = locked;
  Record("pointer_lock", locked ? "true" : "false");
}

void RecordingDevice::DoSetSleepTimeout(int timeout) {
  sleepTimeout_ = timeout;
  Record("sleep_timeout", std::to_string(timeout));
}

std::vector<std::string> RecordingDevice::DoPreferredLocales() {
  // A list that was set wins even when it is empty.
  if (locales_) return *locales_;
  std::vector<std::string> out;
  if (const char* list = std::getenv("LANGUAGE")) {
    std::string_view rest(list);
    while (!rest.empty()) {
      // For "de::fr" this gives "de", skips the empty entry, then takes "fr": with no colon left,
      // both minimums stop at the end.
      const size_t colon = std::min(rest.find(':'), rest.size());
      if (colon > 0) out.emplace_back(rest.substr(0, colon));
      rest.remove_prefix(std::min(colon + 1, rest.size()));
    }
  }
  // Only the first non-empty variable counts, added unchanged after LANGUAGE's entries.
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
