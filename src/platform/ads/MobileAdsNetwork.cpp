/*
 * Creates ads as shared objects bound to this network, which MobileAd relies on when it hands
 * itself over for a load or show. Rewarded interstitials are also loaded at once, with the outcome
 * passed to a single callback.
 */
#include "platform/ads/MobileAdsNetwork.h"

namespace eng {

std::shared_ptr<MobileAd> MobileAdsNetwork::CreateBanner(std::string unitId, AdSize,
                                                         AdPosition position) {
  return std::make_shared<MobileAd>(*this, MobileAd::Kind::Banner, std::move(unitId), position);
}

std::shared_ptr<MobileAd> MobileAdsNetwork::CreateInterstitial(std::string unitId) {
  return std::make_shared<MobileAd>(*this, MobileAd::Kind::Interstitial, std::move(unitId));
}

std::shared_ptr<MobileAd> MobileAdsNetwork::CreateRewarded(std::string unitId) {
  return std::make_shared<MobileAd>(*this, MobileAd::Kind::Rewarded, std::move(unitId));
}

void MobileAdsNetwork::LoadRewardedInterstitial(std::string unitId, const AdRequest& request,
                                                RewardedInterstitialLoaded onLoaded) {
  auto ad =
      std::make_shared<MobileAd>(*this, MobileAd::Kind::RewardedInterstitial, std::move(unitId));
  // Weak: the ad owns these listeners, and a strong capture would keep it alive forever.
  std::weak_ptr<MobileAd> weak = ad;
  ad->OnAdLoaded.AddListener([weak, onLoaded] {
    if (auto loaded = weak.lock(); loaded && onLoaded) onLoaded(loaded, nullptr);
  });
  // The error pointer refers to the event's argument, so a callback that needs it later must copy
  // the error.
  ad->OnAdFailedToLoad.AddListener([onLoaded](const AdError& error) {
    if (onLoaded) onLoaded(nullptr, &error);
  });
  // Loading comes after both listeners are bound, so even an immediate result is heard. From here
  // the network's reference keeps the ad alive.
  ad->LoadAd(request);
}

}  // namespace eng
