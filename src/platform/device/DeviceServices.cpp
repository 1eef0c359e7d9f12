/*
 * Turns each request of the game into an engine event and then a call of the backend's matching Do
 * method. The event goes out first, so a request is reported even when the backend cannot carry it
 * out. A refused link is the exception: it is logged as a warning and reaches neither.
 */
#include "platform/device/DeviceServices.h"

#include <array>
#include <cassert>
#include <cctype>

#include "platform/EngineEvents.h"
#include "platform/Log.h"
#include "platform/device/none/RecordingDevice.h"

namespace eng {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

DeviceServices& DeviceServices::Current() {
  if (Engine* engine = Engine::Current())
    if (auto* installed = engine->GetModule<DeviceServices>()) return *installed;
  // Made at the first call that finds no installed module, then shared by later ones, so its state
  // outlasts any single engine.
  static RecordingDevice fallback;
  return fallback;
}

bool DeviceServices::IsOpenableURL(std::string_view url) {
  // Non-ASCII bytes are refused too: they hide look-alike blanks, and a real link is
  // percent-encoded anyway.
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte >= 0x7F) return false;
  }
  static constexpr std::array<std::string_view, 3> kSchemes{"http://", "https://", "market://"};
  for (std::string_view scheme : kSchemes)
    if (StartsWithNoCase(url, scheme)) return url.size() > scheme.size();
  return false;
}

void DeviceServices::Vibrate() {
  EngineEvents::Device("vibrate", "");
  DoVibrate();
}

bool DeviceServices::OpenURL(std::string url) {
  if (!IsOpenableURL(url)) {
    Log::Warning("Device: refused to open '" + url + "': only http, https and market links open");
    return false;
  }
  EngineEvents::Device("open_url", url);
  DoOpenURL(url);
  return true;
}

void DeviceServices::Quit() {
  EngineEvents::Device("quit", "");
  DoQuit();
}

void DeviceServices::SetPointerLock(bool locked) {
  EngineEvents::Device("pointer_lock", locked ? "true" : "false");
  DoSetPointerLock(locked);
}

void DeviceServices::SetSleepTimeout(int timeout) {
  assert(timeout >= kSystemSetting && "sleep timeout is seconds, kNeverSleep or kSystemSetting");
  EngineEvents::Device("sleep_timeout", std::to_string(timeout));
  DoSetSleepTimeout(timeout);
}

}  // namespace eng
