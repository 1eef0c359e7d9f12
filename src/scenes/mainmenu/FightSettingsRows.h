// Builds the settings rows of the fight (difficulty, camera shake, vibration, aim assist, camera
// distance) as a
// column of a settings window, in the look of the panels' other rows; both settings panels and
// the level selection (its difficulty row alone) use it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class FightSettings;

namespace fight_rows {

inline constexpr float kLabelWidth = 320.0f;  // canvas units of a row's caption
inline constexpr float kControlWidth = 480.0f;
// A caption's box is as tall as a row allows, so a caption at a larger text size may take two
// lines before it has to be drawn smaller.
inline constexpr float kCaptionHeight = 110.0f;
// Between a caption and its control: the longest caption ("Camera shake") ends clear of a
// slider's knob at 0.
inline constexpr float kColumnGap = 40.0f;

// The column's caption x and control x for a column centred on `x`.
float LabelX(float x);
float ControlX(float x);

// Three buttons side by side centred at `at`, each with a highlight under it (put into
// `highlights`, 0 to 2), running `pick` with its number.
void ThreeChoices(eng::GameObject& parent, glm::vec2 at, std::array<const char*, 3> names,
                  std::array<const char*, 3> captions,
                  std::vector<eng::Ref<eng::Image>>& highlights, std::function<void(int)> pick);
// An ON/OFF switch button `name` whose left edge is at `leftMiddle`; the settings component
// shows the stored state on its caption and face.
struct SwitchParts {
  eng::Text* caption;
  eng::Image* face;
};
SwitchParts SwitchButton(eng::GameObject& parent, const std::string& name, glm::vec2 leftMiddle,
                         std::function<void()> flip);

// The three difficulty buttons with their highlights, centred at `at`; `changed` runs after
// each choice (the level selection shows that difficulty's stars).
void DifficultyButtons(eng::GameObject& parent, glm::vec2 at, FightSettings& settings,
                       std::function<void()> changed = {});

// Puts a FightSettings on `panel` and its five rows into `window`, the column centred on `x`,
// rows from `top` down by `step`.
FightSettings& Build(eng::GameObject& panel, eng::GameObject& window, float x, float top,
                     float step);

}  // namespace fight_rows
