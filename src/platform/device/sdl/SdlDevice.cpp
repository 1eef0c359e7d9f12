/*
 * Hands the requests to SDL, or to the engine for quitting. Links and pointer lock log a failure
 * instead of returning it. Quitting does nothing until Attach has set the engine.
 */
#include "platform/device/sdl/SdlDevice.h"

#include <SDL.h>

#include <string>

#include "platform/Log.h"
#include "platform/input/Input.h"

namespace eng {

void SdlDevice::DoVibrate() {
  // The first connected pad; a desktop without one simply does not vibrate.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    // Finds only a pad that is already opened, and null otherwise; then, or when the rumble fails,
    // the loop tries the next one.
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    if (pad &&
        SDL_GameControllerRumble(pad, 0xC000, 0xC000, static_cast<Uint32>(rumbleMilliseconds)) == 0)
      return;
  }
}

void SdlDevice::DoOpenURL(const std::string& url) {
  // The base class has already refused anything but a plain http(s) or market link.
  if (SDL_OpenURL(url.c_str()) != 0)
    Log::Warning("SdlDevice: cannot open '" + url + "': " + SDL_GetError());
}

void SdlDevice::DoQuit() {
  if (engine_) engine_->RequestQuit();
}

void SdlDevice::DoSetPointerLock(bool locked) {
  // Input is told what SDL achieved, so a failed lock is stored as unlocked.
  if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0) {
    Log::Warning(std::string("SdlDevice: pointer lock unavailable: ") + SDL_GetError());
    Input::SetPointerLocked(false);
    return;
  }
  Input::SetPointerLocked(locked);
}

void SdlDevice::DoSetSleepTimeout(int timeout) {
  // SDL only switches the screen saver on or off: 30 seconds and kSystemSetting both just enable
  // it.
  if (timeout == kNeverSleep)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

std::vector<std::string> SdlDevice::DoPreferredLocales() {
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return out;
  // An entry with a null language ends the array. "de" with country "DE" becomes "de_DE"; "fr"
  // without one stays "fr".
  for (const SDL_Locale* l = locales; l->language; ++l)
    out.push_back(std::string(l->language) + (l->country ? std::string("_") + l->country : ""));
  SDL_free(locales);
  return out;
}

}  // namespace eng
