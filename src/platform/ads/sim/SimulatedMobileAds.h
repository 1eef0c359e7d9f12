// The mobile-ads network as the simulation plays it: loads that take time and may not fill,
// an initialisation that ends on a thread of its own, banners on the overlay's strip and
// full-screen ads on its screen. What the game asked is kept for tests.
#pragma once

#include <memory>
#include <thread>
#include <vector>

#include "platform/ads/MobileAdsNetwork.h"
#include "platform/ads/sim/AdOverlay.h"
#include "platform/ads/sim/AdSimSettings.h"

namespace eng {

// Hazards: the initialisation's thread starts once the main thread's clock has passed the
// configured delay and is joined right after it reports, so a headless run stays repeatable
// (the follow-up always lands in the same frame) while the handler really runs off the main
// thread. A run that ends before then starts no thread at all; handlers still waiting when the
// network goes never run.
class SimulatedMobileAds final : public MobileAdsNetwork {
 public:
  SimulatedMobileAds(const AdSimSettings& settings, AdOverlay& overlay);
  ~SimulatedMobileAds() override;
  SimulatedMobileAds(const SimulatedMobileAds&) = delete;
  SimulatedMobileAds& operator=(const SimulatedMobileAds&) = delete;

  void SetAppPauseOnFullScreenAd(bool pause) override;
  void SetRequestConfiguration(const RequestConfiguration& configuration) override;
  void Initialize(InitHandler onComplete) override;

  // Main thread, start of a frame (`now` in real seconds): ends initialisations that are due,
  // then delivers loads that are due. The executor runs after the whole module's tick.
  void Tick(double now);

  bool appPauseOnFullScreenAd() const { return appPause_; }
  const RequestConfiguration& requestConfiguration() const { return configuration_; }
  // Every load request, in order, with the kind of ad it was for.
  struct Load {
    MobileAd::Kind kind;
    AdRequest request;
  };
  const std::vector<Load>& loads() const { return loadLog_; }
  bool initialised() const { return initialised_; }
  int initCalls() const { return initCalls_; }
  size_t pendingLoads() const { return pending_.size(); }

 protected:
  void StartLoad(std::shared_ptr<MobileAd> ad, const AdRequest& request) override;
  void StartShow(std::shared_ptr<MobileAd> ad) override;
  void Remove(MobileAd& ad) override;

 private:
  struct InitJob {
    double due = 0;
    InitHandler handler;
  };
  struct PendingLoad {
    std::shared_ptr<MobileAd> ad;  // kept alive until it reports
    double due;
  };

  void Deliver(const std::shared_ptr<MobileAd>& ad);
  void ShowBanner(const std::shared_ptr<MobileAd>& ad);
  void EndShow(bool completed);

  const AdSimSettings& settings_;
  AdOverlay& overlay_;
  bool appPause_ = false;
  RequestConfiguration configuration_;
  bool initialised_ = false;
  int initCalls_ = 0;
  std::vector<InitJob> inits_;
  std::vector<PendingLoad> pending_;
  std::vector<std::shared_ptr<MobileAd>> due_;  // scratch of Tick, kept for its capacity
  std::vector<Load> loadLog_;
  std::weak_ptr<MobileAd> banner_;     // the banner on the strip
  std::shared_ptr<MobileAd> showing_;  // the full-screen ad on the screen
};

}  // namespace eng
