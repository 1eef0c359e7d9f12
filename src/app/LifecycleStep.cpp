#include "app/LifecycleStep.h"

#include "platform/AppEvent.h"
#include "platform/Engine.h"

namespace {

using eng::AppEvent;
using nlohmann::json;

std::string Check(const json& value) {
  if (value == "background" || value == "foreground" || value == "low_memory") return "";
  return "needs \"background\", \"foreground\" or \"low_memory\"";
}

// Both halves of a trip at once, as SDL sends them back to back on a phone.
bool Run(StepContext& context, const json& value) {
  eng::Engine& engine = context.engine;
  if (value == "background") {
    engine.RaiseAppEvent(AppEvent::WillEnterBackground);
    engine.RaiseAppEvent(AppEvent::DidEnterBackground);
  } else if (value == "foreground") {
    engine.RaiseAppEvent(AppEvent::WillEnterForeground);
    engine.RaiseAppEvent(AppEvent::DidEnterForeground);
  } else {
    engine.RaiseAppEvent(AppEvent::LowMemory);
  }
  return true;
}

}  // namespace

StepKind LifecycleStep() {
  return StepKind{"lifecycle", TextCheck(Check), Run};
}
