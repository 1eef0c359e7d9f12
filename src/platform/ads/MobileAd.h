// One ad of the mobile-ads network (a banner, an interstitial, a rewarded ad or a rewarded
// interstitial): the game creates it, binds its events, loads it and shows it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ads/AdEvent.h"
#include "platform/ads/MobileAdsTypes.h"

namespace eng {

class MobileAdsNetwork;

// Hazards: an ad must not outlive its network. Events are raised on the main thread. A
// rewarded interstitial reports presented, dismissed and failed-to-present through OnAdOpening,
// OnAdClosed and OnAdFailedToShow. Dropping the last game-side reference does not cancel a
// load or a show in progress: the network keeps the ad alive and its events still fire, as on
// the phone.
class MobileAd : public std::enable_shared_from_this<MobileAd> {
 public:
  enum class Kind { Banner, Interstitial, Rewarded, RewardedInterstitial };
  static std::string_view KindName(Kind kind);  // as the trace writes it

  MobileAd(MobileAdsNetwork& network, Kind kind, std::string unitId,
           AdPosition position = AdPosition::Bottom);

  // Starts a load; OnAdLoaded or OnAdFailedToLoad follows later. Nothing after Destroy.
  void LoadAd(const AdRequest& request);
  // Loaded and neither shown since nor destroyed.
  bool IsLoaded() const { return loaded_ && !destroyed_; }
  // Full-screen kinds: covers the game; an ad that is not loaded reports OnAdFailedToShow.
  // Banners show themselves once loaded and ignore this.
  void Show(std::function<void(const AdReward&)> onUserEarnedReward = {});
  // Takes a banner off the screen and drops any ad; the object stays, reporting not loaded.
  void Destroy();
  bool destroyed() const { return destroyed_; }

  Kind kind() const { return kind_; }
  const std::string& unitId() const { return unitId_; }
  AdPosition position() const { return position_; }

  AdEvent<> OnAdLoaded;
  AdEvent<const AdError&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<const AdError&> OnAdFailedToShow;
  AdEvent<> OnAdClosed;
  AdEvent<const AdReward&> OnUserEarnedReward;

  // ---- the network's side, main thread only: each keeps the state in step with the event.
  void ReportLoaded();
  void ReportFailedToLoad(const AdError& error);
  void ReportOpening();  // a full-screen ad is used up once it opens
  void ReportFailedToShow(const AdError& error);
  void ReportClosed();
  void ReportEarnedReward(const AdReward& reward);

 private:
  MobileAdsNetwork& network_;
  Kind kind_;
  std::string unitId_;
  AdPosition position_;
  bool loaded_ = false;
  bool destroyed_ = false;
  std::function<void(const AdReward&)> onEarned_;  // the rewarded interstitial's callback
};

}  // namespace eng
