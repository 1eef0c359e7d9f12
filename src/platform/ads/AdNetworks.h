// The three ad networks as one engine module, so game code reaches them the way it reaches
// the other device services: AdNetworks::Current().mobile(), .video(), .cache().
#pragma once

#include "platform/Engine.h"
#include "platform/ads/InterstitialCacheNetwork.h"
#include "platform/ads/MobileAdsNetwork.h"
#include "platform/ads/VideoAdsNetwork.h"

namespace eng {

class AdNetworks : public EngineModule {
 public:
  // The engine's ad module or, when none is installed, a process-wide offline set: its mobile
  // initialisation never ends, nothing loads and no video is ready, like a phone without a
  // connection.
  static AdNetworks& Current();

  virtual MobileAdsNetwork& mobile() = 0;
  virtual VideoAdsNetwork& video() = 0;
  virtual InterstitialCacheNetwork& cache() = 0;
};

}  // namespace eng
