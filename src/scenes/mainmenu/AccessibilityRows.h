// Builds the accessibility page of a settings window (text size, colour-blind bars, reduce
// flashing, left-handed controls, hold to repeat) and the button that turns to it, in the look
// of the panels' other rows; both settings panels use it.
#pragma once

#include <glm/vec2.hpp>

#include "platform/GameObject.h"

class AccessibilitySettings;

namespace access_rows {

inline constexpr glm::vec2 kPageButton{400.0f, 90.0f};

// Puts an AccessibilitySettings and a SettingsPages on `panel`: the ACCESSIBILITY button at
// `buttonAt` on the window's first page, and the page "AccessPage" (its title, the rows and a
// BACK button at `buttonAt`) over the window. `close` stays on both pages.
AccessibilitySettings& Build(eng::GameObject& panel, eng::GameObject& window, glm::vec2 buttonAt,
                             eng::GameObject& close);

}  // namespace access_rows
