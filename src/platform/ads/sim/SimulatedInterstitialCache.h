// The interstitial-cache network as the simulation plays it: cache requests that take time and
// fill when the settings say so, automatic caching of the default location, shows on the
// overlay's screen, and the personal-data consent kept for tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ads/InterstitialCacheNetwork.h"
#include "platform/ads/sim/AdOverlay.h"
#include "platform/ads/sim/AdSimSettings.h"

namespace eng {

class SimulatedInterstitialCache final : public InterstitialCacheNetwork {
 public:
  SimulatedInterstitialCache(const AdSimSettings& settings, AdOverlay& overlay);

  void SetAutoCacheAds(bool autoCache) override;
  bool HasInterstitial(std::string_view location) const override;
  void CacheInterstitial(std::string_view location) override;
  void ShowInterstitial(std::string_view location) override;
  void SetPIDataUseConsent(bool consent) override;

  // Main thread, start of a frame (`now` in real seconds): delivers cache requests that are due.
  void Tick(double now);
  // The driver's "ready": true caches the default location at once, false empties the cache.
  void SetReadyNow(bool ready);

  bool autoCache() const { return autoCache_; }
  std::optional<bool> consent() const { return consent_; }
  const std::vector<std::string>& shows() const { return shows_; }

 private:
  struct Pending {
    std::string location;
    double due;
  };

  const AdSimSettings& settings_;
  AdOverlay& overlay_;
  bool autoCache_ = false;
  std::optional<bool> consent_;
  std::vector<std::string> cached_;
  std::vector<Pending> pending_;
  std::vector<std::string> shows_;
};

}  // namespace eng
