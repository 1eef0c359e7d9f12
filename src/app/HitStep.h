// The scenario step that hurts an enemy as a hit volume would, {"hit": {"path": P, "amount": A}}.
#pragma once

#include "app/StepRegistry.h"

StepKind HitStep();
