#include "app/StepRegistry.h"

#include "app/AdsStep.h"
#include "app/HitStep.h"
#include "app/LifecycleStep.h"
#include "app/PlayerInputStep.h"
#include "app/ScreenshotStep.h"

// Each capability that adds scenario steps registers them here, one call per capability.
void RegisterExtraSteps() {
  StepRegistry::Register(PlayerInputStep());
  StepRegistry::Register(AdsStep());
  StepRegistry::Register(ScreenshotStep());
  StepRegistry::Register(LifecycleStep());
  StepRegistry::Register(HitStep());
}
