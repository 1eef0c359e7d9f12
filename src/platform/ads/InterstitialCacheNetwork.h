// The interstitial-cache network as the game calls it: automatic caching, cache and show an
// interstitial at a named location, and the consent to the use of personal data.
// A backend fills it in.
#pragma once

#include <string_view>

namespace eng {

class InterstitialCacheNetwork {
 public:
  // The network's default location, the only one the game uses.
  static constexpr std::string_view kDefaultLocation = "Default";

  virtual ~InterstitialCacheNetwork() = default;

  // On: the network refills the default location by itself, at start and after each show.
  virtual void SetAutoCacheAds(bool autoCache) = 0;
  virtual bool HasInterstitial(std::string_view location) const = 0;
  virtual void CacheInterstitial(std::string_view location) = 0;
  // Nothing happens when nothing is cached there.
  virtual void ShowInterstitial(std::string_view location) = 0;
  virtual void SetPIDataUseConsent(bool consent) = 0;
};

}  // namespace eng
