// Builds the pause screen's settings panel (quality buttons, two sensitivity and two volume
// sliders) hidden under a canvas of the gameplay scene; the pause button that shows it is
// the in-game menu's.
#pragma once

#include "platform/GameObject.h"

class PausePannelsettings;

PausePannelsettings& BuildPauseSettingsPanel(eng::GameObject& canvas);
