// The three ad networks as headless runs and the desktop play them: no SDK and no network
// access, but loads that take time and may not fill, an initialisation that ends on its own
// thread, and ads that cover the game on an overlay, all as data/ads.json and the driver say.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "platform/ads/AdNetworks.h"
#include "platform/ads/sim/AdOverlay.h"
#include "platform/ads/sim/AdSimSettings.h"
#include "platform/ads/sim/SimulatedInterstitialCache.h"
#include "platform/ads/sim/SimulatedMobileAds.h"
#include "platform/ads/sim/SimulatedVideoAds.h"

namespace eng {

// Timing: delays and ad lengths run on real frame time (unscaled), as an ad is not part of the
// game and a time scale of 0 must never freeze one on the screen. The game keeps the scale at
// 1, so in its runs this is game time too. Each frame, in phase Input: initialisations that
// are due end, loads that are due report, the full-screen ad counts down, and then the
// mobile-ads executor runs what was handed to it.
class SimulatedAdNetworks final : public AdNetworks {
 public:
  explicit SimulatedAdNetworks(AdSimSettings settings = {});

  void Attach(Engine& engine) override;

  MobileAdsNetwork& mobile() override { return mobile_; }
  VideoAdsNetwork& video() override { return video_; }
  InterstitialCacheNetwork& cache() override { return cache_; }
  SimulatedMobileAds& simulatedMobile() { return mobile_; }
  SimulatedVideoAds& simulatedVideo() { return video_; }
  SimulatedInterstitialCache& simulatedCache() { return cache_; }
  AdOverlay& overlay() { return overlay_; }

  const AdSimSettings& settings() const { return settings_; }
  // What the networks do from now on; `value` must have passed AdSimSettings::Check. Loads
  // and shows under way keep their timing; "ready" of the cache acts at once.
  void Apply(const nlohmann::json& value);

  // One frame's work; Attach hooks it into phase Input.
  void Tick();

 private:
  // Declared before the networks, which keep references to both.
  AdSimSettings settings_;
  AdOverlay overlay_;
  SimulatedMobileAds mobile_;
  SimulatedVideoAds video_;
  SimulatedInterstitialCache cache_;
};

}  // namespace eng
