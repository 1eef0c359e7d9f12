// The scenario step that plays the player's controls ({"input": {"move": [x, y], ...}}); the
// check and the writing are the scenes' (scenes/automation/PlayerInput.h).
#pragma once

#include "app/StepRegistry.h"

// Writes the given fields of the player's input state as the controls would; fields not named
// keep their values. Needs the object tagged "Player" with a PlayerInputState.
StepKind PlayerInputStep();
