// The scenario step that writes the last presented frame as a PNG file:
// {"screenshot": "name.png"}, a path relative to the working folder as with --screenshot.
// Windowed runs only; a headless run has no frame, and the step fails saying so.
#pragma once

#include "app/StepRegistry.h"

StepKind ScreenshotStep();
