// The names a key or a pad button goes by in Input ("J", "Left Shift", "Pad A"), known without
// a device, so content that binds keys is checked on every build, headless ones too.
#pragma once

#include <span>
#include <string_view>

namespace eng {

class KeyNames {
 public:
  // A key as the desktop backend names it: SDL's name of a named key ("Escape", "Left Shift",
  // "Keypad 7"), or the one character a printable key types on its layout ("J", "7", "/",
  // "Ö"). Case does not matter, as in Input.
  static bool IsKey(std::string_view name);
  // "Pad A" ... "Pad RightStick", as the backend names a game controller's buttons.
  static bool IsPadButton(std::string_view name);
  static std::span<const std::string_view> PadButtons();
  // The named keys (every one longer than a character), for suggestions.
  static std::span<const std::string_view> NamedKeys();
};

}  // namespace eng
