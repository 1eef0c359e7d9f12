// The scenario steps that play fingers and keys through the same paths a player's take (the
// input queue and the UI event system): click, pointer, drag and key.
#pragma once

#include "app/StepRegistry.h"

// {"click": PATH}: a finger down and up, one frame apart, at the element's centre.
StepKind ClickStep();
// {"pointer": {"id": N, "phase": "down"|"move"|"up", "x": X, "y": Y}}, screen units 0 to 1.
StepKind PointerStep();
// {"drag": {"path": P, "dx": X, "dy": Y, "frames": N}}: press, move by canvas units, release.
StepKind DragStep();
// {"key": NAME, "down": true|false}: the step object carries the state beside the name.
StepKind KeyStep();
