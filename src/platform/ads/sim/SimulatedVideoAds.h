// The video-ad network as the simulation plays it: every placement is ready or not as the
// settings say, a shown video covers the screen for the ad length and reports the configured
// result. What the game asked is kept for tests.
#pragma once

#include <string>
#include <vector>

#include "platform/ads/VideoAdsNetwork.h"
#include "platform/ads/sim/AdOverlay.h"
#include "platform/ads/sim/AdSimSettings.h"

namespace eng {

class SimulatedVideoAds final : public VideoAdsNetwork {
 public:
  static constexpr std::string_view kDefaultPlacement = "video";

  SimulatedVideoAds(const AdSimSettings& settings, AdOverlay& overlay);

  void Initialize(std::string gameId, bool testMode) override;
  // Not before Initialize, and not while any full-screen ad covers the screen.
  bool IsReady() const override;
  bool IsReady(std::string_view placementId) const override;
  void Show() override;
  void Show(std::string_view placementId, ShowOptions options) override;
  void SetMetaData(const MetaData& metaData) override;

  bool initialised() const { return initialised_; }
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }
  const std::vector<MetaData>& metaData() const { return metaData_; }
  // Placements shown, in order.
  const std::vector<std::string>& shows() const { return shows_; }

 private:
  const AdSimSettings& settings_;
  AdOverlay& overlay_;
  bool initialised_ = false;
  std::string gameId_;
  bool testMode_ = false;
  std::vector<MetaData> metaData_;
  std::vector<std::string> shows_;
};

}  // namespace eng
