// The scenario step that hurts an enemy as a hit volume would, {"hit": {"path": P, "amount": A}},
// and the AI's shared health in the state document's statics.
#pragma once

#include "app/StepRegistry.h"

StepKind HitStep();
// Publishes "NpcAi.publishedHealth" in the state document's statics.
void RegisterAiStatics();
