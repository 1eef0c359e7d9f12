#include "app/StepRegistry.h"

// Each capability that adds scenario steps registers them here, one call per capability.
void RegisterExtraSteps() {}
