// The scenario steps every run knows: time (wait, frames), fingers and keys (click, pointer,
// drag, key; InputSteps.h), named operations and objects (call, activate), the store (set_pref),
// the state document (dump) and the end (quit). The step registry starts with these.
#pragma once

#include <vector>

#include "app/StepRegistry.h"

std::vector<StepKind> BuiltinSteps();
