/*
 * Supplies the "ads" scenario step: Check vets the value and Run applies it to the simulated
 * networks, failing when the engine has none.
 */
#include "app/AdsStep.h"

#include "platform/Engine.h"
#include "platform/ads/sim/SimulatedAdNetworks.h"

namespace {

using nlohmann::json;

std::string Check(const json& value) {
  if (!value.is_object() || value.empty())
    return "needs an object with video, mobile, cache or length";
  auto problems = eng::AdSimSettings::Check(value);
  if (problems.empty()) return "";
  // Reports the first problem only, without its pointer's leading slash, so "/length" reads as
  // "length: ...".
  return problems.front().pointer.substr(1) + ": " + problems.front().what;
}

bool Run(StepContext& context, const json& value) {
  auto* networks = context.engine.GetModule<eng::SimulatedAdNetworks>();
  if (!networks) return context.fail("the ad networks are not the simulated ones");
  networks->Apply(value);
  return true;
}

}  // namespace

StepKind AdsStep() {
  return StepKind{"ads", TextCheck(Check), Run};
}
