// How the ad code shows a named message popup ("Fail", "Success") without depending on the
// menus that own the popups: the popup component sets `show` when it is created.
#pragma once

#include <string>

struct AdPopups {
  // Shows the popup named `name` on the popup component in use; false when there is none.
  using Show = bool (*)(const std::string& name, const std::string& heading,
                        const std::string& description, bool DisablePopup);
  static inline Show show = nullptr;  // unset until a popup component exists: nothing is shown

  static bool ShowPopup(const std::string& name, const std::string& heading,
                        const std::string& description, bool DisablePopup) {
    return show && show(name, heading, description, DisablePopup);
  }
};
