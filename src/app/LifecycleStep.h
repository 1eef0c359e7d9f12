// The scenario step {"lifecycle": "background" | "foreground" | "low_memory"}: raises what a
// phone's system would when the app leaves the screen, comes back, or runs short of memory.
#pragma once

#include "app/StepRegistry.h"

StepKind LifecycleStep();
