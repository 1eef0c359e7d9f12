// The scenario step that sets what the simulated ad networks do from then on:
// {"ads": {"video": {...}, "mobile": {...}, "cache": {...}, "length": S}}, any subset.
#pragma once

#include "app/StepRegistry.h"

StepKind AdsStep();
