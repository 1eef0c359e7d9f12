/*
 * Passes load, show and destroy requests to the network and turns its reports into events. Each
 * Report function updates the state before raising its event, so a listener that asks IsLoaded
 * sees the new answer. Destroy is final: later loads, shows and load results are ignored.
 */
#include "platform/ads/MobileAd.h"

#include <cassert>

#include "platform/ads/MobileAdsNetwork.h"

namespace eng {

std::string_view MobileAd::KindName(Kind kind) {
  switch (kind) {
    case Kind::Banner:
      return "banner";
    case Kind::Interstitial:
      return "interstitial";
    case Kind::Rewarded:
      return "rewarded";
    case Kind::RewardedInterstitial:
      return "rewarded_interstitial";
  }
  return "unknown";
}

MobileAd::MobileAd(MobileAdsNetwork& network, Kind kind, std::string unitId, AdPosition position)
    : network_(network), kind_(kind), unitId_(std::move(unitId)), position_(position) {}

void MobileAd::LoadAd(const AdRequest& request) {
  if (destroyed_) return;
  // The network needs shared ownership to keep the ad alive; an ad not held by a shared_ptr yields
  // null here.
  auto self = weak_from_this().lock();
  assert(self && "MobileAd: create ads through MobileAdsNetwork, which shares them");
  if (self) network_.StartLoad(std::move(self), request);
}

void MobileAd::Show(std::function<void(const AdReward&)> onUserEarnedReward) {
  if (destroyed_ || kind_ == Kind::Banner) return;
  auto self = weak_from_this().lock();
  assert(self && "MobileAd: create ads through MobileAdsNetwork, which shares them");
  if (!self) return;
  // Replaces the callback of an earlier show, even with an empty one.
  onEarned_ = std::move(onUserEarnedReward);
  network_.StartShow(std::move(self));
}

void MobileAd::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  loaded_ = false;
  network_.Remove(*this);
}

void MobileAd::ReportLoaded() {
  // A load result may arrive after Destroy and must not mark the ad loaded again.
  if (destroyed_) return;
  loaded_ = true;
  OnAdLoaded.Raise();
}

void MobileAd::ReportFailedToLoad(const AdError& error) {
  if (destroyed_) return;
  loaded_ = false;
  OnAdFailedToLoad.Raise(error);
}

void MobileAd::ReportOpening() {
  // A full-screen ad needs a new load for each show, while a banner stays loaded.
  if (kind_ != Kind::Banner) loaded_ = false;
  OnAdOpening.Raise();
}

void MobileAd::ReportFailedToShow(const AdError& error) {
  onEarned_ = nullptr;
  OnAdFailedToShow.Raise(error);
}

void MobileAd::ReportClosed() {
  // Frees whatever the callback captured. A reward reported after closing reaches only the
  // OnUserEarnedReward listeners.
  onEarned_ = nullptr;
  OnAdClosed.Raise();
}

void MobileAd::ReportEarnedReward(const AdReward& reward) {
  // Copied first: the callback may show the ad again, which replaces onEarned_.
  auto earned = onEarned_;
  if (earned) earned(reward);
  OnUserEarnedReward.Raise(reward);
}

}  // namespace eng
