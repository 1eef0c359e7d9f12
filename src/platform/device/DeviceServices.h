// The phone's services the game asks for: vibration, opening a link, quitting, the pointer lock
// and the screen's sleep timeout. Every request is checked and reported here, so each backend
// only carries it out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"

namespace eng {

class DeviceServices : public EngineModule {
 public:
  static constexpr int kNeverSleep = -1;     // the screen stays on
  static constexpr int kSystemSetting = -2;  // the device's own timeout

  // The engine's device module, or a process-wide recording one when none is installed.
  static DeviceServices& Current();

  // True for http://, https:// and market:// links (scheme in any letter case) with something
  // after the scheme and only printable ASCII without blanks: a link from content can never
  // smuggle a second argument or another kind of target to the opener.
  static bool IsOpenableURL(std::string_view url);

  void Vibrate();
  // Opens the link in the browser or store. Anything IsOpenableURL refuses is a warning and is
  // not passed on; returns whether the link was accepted. No backend goes through a shell.
  bool OpenURL(std::string url);
  // Ends the app; backends finish the run through Engine::RequestQuit.
  void Quit();
  // Confines and hides the desktop mouse pointer for the look controls.
  void SetPointerLock(bool locked);
  // Seconds of idle before the screen sleeps, or kNeverSleep or kSystemSetting.
  void SetSleepTimeout(int timeout);
  // The user's languages, most preferred first, as the device writes them ("de_DE", "pt-BR",
  // "fr"); empty when it does not say.
  std::vector<std::string> PreferredLocales() { return DoPreferredLocales(); }

 protected:
  // Called after the request was checked and reported.
  virtual void DoVibrate() = 0;
  virtual void DoOpenURL(const std::string& url) = 0;
  virtual void DoQuit() = 0;
  virtual void DoSetPointerLock(bool locked) = 0;
  virtual void DoSetSleepTimeout(int timeout) = 0;
  virtual std::vector<std::string> DoPreferredLocales() = 0;
};

}  // namespace eng
