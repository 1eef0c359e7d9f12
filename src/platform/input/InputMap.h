// Which keys and pad buttons hold each of a game's named actions, and which keys steer. The
// game reads it from its content and hands it to DesktopControls: the engine knows no action.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct InputMap {
  struct Action {
    std::string name;
    // Key names as Input reads them ("J", "Left Shift", "Escape") and pad buttons ("Pad X").
    std::vector<std::string> keys;
  };

  std::vector<Action> actions;  // their events run in this order within a frame
  // Keys that steer at full deflection in each direction; the left stick steers while none
  // of them is held.
  std::vector<std::string> up, down, left, right;

  // The action of that name, or null.
  const Action* Find(std::string_view name) const {
    for (const Action& a : actions)
      if (a.name == name) return &a;
    return nullptr;
  }
};

}  // namespace eng
