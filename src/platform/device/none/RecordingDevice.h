// The headless device: carries nothing out but keeps the latest requests in order, so tests and
// automated runs can check what the game asked of the phone. Only the latest: a headless run
// goes on for hours and vibrates at every hit (the trace keeps every request).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/DeviceServices.h"

namespace eng {

class RecordingDevice : public DeviceServices {
 public:
  struct Call {
    std::string op;   // as in the trace: vibrate, open_url, quit, pointer_lock, sleep_timeout
    std::string arg;  // the link, "true"/"false", the timeout; empty for the others
    bool operator==(const Call&) const = default;
  };

  RecordingDevice();

  // The latest requests, oldest first: every one of the last kKept, and never more than
  // 2 * kKept. Its room is taken at construction, so recording allocates nothing.
  const std::vector<Call>& calls() const { return calls_; }
  static constexpr size_t kKept = 256;
  void Clear() { calls_.clear(); }
  uint64_t recorded() const { return recorded_; }  // every request since construction
  bool pointerLocked() const { return pointerLocked_; }
  int sleepTimeout() const { return sleepTimeout_; }
  // What the device says its user prefers; until set, the process's locale variables say it,
  // as a Linux desktop's do (LANGUAGE's list, then LC_ALL, LC_MESSAGES, LANG).
  void SetPreferredLocales(std::vector<std::string> locales) { locales_ = std::move(locales); }

 protected:
  void DoVibrate() override;
  void DoOpenURL(const std::string& url) override;
  // Ends the run as a quit on a phone would.
  void DoQuit() override;
  void DoSetPointerLock(bool locked) override;
  void DoSetSleepTimeout(int timeout) override;
  std::vector<std::string> DoPreferredLocales() override;

 private:
  void Record(const char* op, std::string arg);

  std::vector<Call> calls_;
  uint64_t recorded_ = 0;
  bool pointerLocked_ = false;
  int sleepTimeout_ = kSystemSetting;
  std::optional<std::vector<std::string>> locales_;
};

}  // namespace eng
