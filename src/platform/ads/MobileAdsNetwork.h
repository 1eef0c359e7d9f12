// The mobile-ads network as the game calls it: set-up (app pause switch, request configuration,
// initialisation with a completion handler, the event executor) and the factories of its ads.
// A backend (the simulated one headless and on desktop, a real SDK on the phone) fills it in.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/EventExecutor.h"
#include "platform/ads/MobileAd.h"
#include "platform/ads/MobileAdsTypes.h"

namespace eng {

class MobileAdsNetwork {
 public:
  using InitHandler = std::function<void(const InitializationStatus&)>;
  using RewardedInterstitialLoaded =
      std::function<void(std::shared_ptr<MobileAd> ad, const AdError* error)>;

  virtual ~MobileAdsNetwork() = default;

  // The switch that pauses the app while a full-screen ad covers it.
  virtual void SetAppPauseOnFullScreenAd(bool pause) = 0;
  // Applies to every request made from now on.
  virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
  // Hazard: `onComplete` runs on a thread of the network's own, not the main thread. It may
  // touch nothing but thread-safe things, such as executor(); scene objects are off limits.
  virtual void Initialize(InitHandler onComplete) = 0;
  // Runs queued actions on the main thread at the start of the next frame.
  EventExecutor& executor() { return executor_; }

  std::shared_ptr<MobileAd> CreateBanner(std::string unitId, AdSize size, AdPosition position);
  std::shared_ptr<MobileAd> CreateInterstitial(std::string unitId);
  std::shared_ptr<MobileAd> CreateRewarded(std::string unitId);
  // Creates a rewarded interstitial and loads it; `onLoaded` gets the ad, or null and the error.
  void LoadRewardedInterstitial(std::string unitId, const AdRequest& request,
                                RewardedInterstitialLoaded onLoaded);

 protected:
  friend class MobileAd;
  // Called by MobileAd. The backend reports back through the ad's Report* functions, on the
  // main thread, and keeps the ad alive while a load or a show is under way.
  virtual void StartLoad(std::shared_ptr<MobileAd> ad, const AdRequest& request) = 0;
  virtual void StartShow(std::shared_ptr<MobileAd> ad) = 0;
  // The ad was destroyed: drop its pending load and take a banner off the screen.
  virtual void Remove(MobileAd& ad) = 0;

 private:
  EventExecutor executor_;
};

}  // namespace eng
