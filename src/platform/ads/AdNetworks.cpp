#include "platform/ads/AdNetworks.h"

#include "platform/ads/sim/SimulatedAdNetworks.h"

namespace eng {

AdNetworks& AdNetworks::Current() {
  if (Engine* engine = Engine::Current())
    if (auto* installed = engine->GetModule<AdNetworks>()) return *installed;
  // Never attached to an engine, so nothing in it ever comes due.
  static SimulatedAdNetworks offline(AdSimSettings::Offline());
  return offline;
}

}  // namespace eng
