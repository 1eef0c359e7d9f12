// Builds the Language row of a settings window, in the look of the panels' other rows: its
// caption and a button naming the language in use, which turns to the next at each tap. Both
// settings panels use it.
#pragma once

#include <glm/vec2.hpp>

#include "platform/GameObject.h"

class LanguageSetting;

namespace language_row {

// Puts a LanguageSetting on `panel` and the row "LanguageLabel" / "LanguageButton" into
// `window`: the caption at `labelAt`, the button (`width` canvas units) centred at `controlAt`.
LanguageSetting& Build(eng::GameObject& panel, eng::GameObject& window, glm::vec2 labelAt,
                       glm::vec2 controlAt, float width);

}  // namespace language_row
