/*
 * Plays the load, show and reward cycle of mobile ads against a clock and the overlay.
 * Initialisations and loads wait in lists with a due time, and Tick finishes those that are due
 * and tells the ad. A loaded banner goes straight to the strip, while the full-screen kinds wait
 * for StartShow, which hands the overlay a callback that leads to EndShow. One full-screen ad is
 * held at a time, and the overlay's refusal of a second is what guards that.
 */
#include "platform/ads/sim/SimulatedMobileAds.h"

#include <algorithm>

#include "platform/EngineEvents.h"
#include "platform/Time.h"

namespace eng {
namespace {

constexpr std::string_view kNetwork = "mobile";
// The network's own error codes for the two failures the simulation plays.
constexpr int kErrorNoFill = 3;
constexpr int kErrorNotReady = 1;

void Report(std::string_view op, MobileAd::Kind kind, std::string_view detail = "") {
  EngineEvents::Ad(kNetwork, op, MobileAd::KindName(kind), detail);
}

std::string_view TitleOf(MobileAd::Kind kind) {
  switch (kind) {
    case MobileAd::Kind::Rewarded:
      return "Rewarded ad";
    case MobileAd::Kind::RewardedInterstitial:
      return "Rewarded interstitial ad";
    default:
      return "Interstitial ad";
  }
}

}  // namespace

SimulatedMobileAds::SimulatedMobileAds(const AdSimSettings& settings, AdOverlay& overlay)
    : settings_(settings), overlay_(overlay) {
  pending_.reserve(8);
  due_.reserve(8);
}

// Initialisations still waiting have no thread yet: their handlers never run.
SimulatedMobileAds::~SimulatedMobileAds() = default;

void SimulatedMobileAds::SetAppPauseOnFullScreenAd(bool pause) {
  appPause_ = pause;
}

void SimulatedMobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
  // Kept, not traced: the test device ids identify devices.
  configuration_ = configuration;
}

void SimulatedMobileAds::Initialize(InitHandler onComplete) {
  ++initCalls_;
  EngineEvents::Ad(kNetwork, "init", "", "");
  // An infinite delay (the offline network) never comes due.
  inits_.push_back({Time::unscaledTime() + static_cast<double>(settings_.mobile.initDelay),
                    std::move(onComplete)});
}

void SimulatedMobileAds::Tick(double now) {
  for (size_t i = 0; i < inits_.size();) {
    if (!(inits_[i].due <= now)) {
      ++i;
      continue;
    }
    InitHandler handler = std::move(inits_[i].handler);
    inits_.erase(inits_.begin() + static_cast<std::ptrdiff_t>(i));
    // The handler has reported (and queued its follow-up) once the thread is done.
    if (handler) std::thread([&handler] { handler(InitializationStatus{}); }).join();
    initialised_ = true;
    EngineEvents::Ad(kNetwork, "init_done", "", "");
  }

  if (pending_.empty()) return;
  // Collected first: a handler may start another load, which changes pending_.
  due_.clear();
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now) {
      due_.push_back(std::move(it->ad));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& ad : due_) Deliver(ad);
  due_.clear();
}

void SimulatedMobileAds::Deliver(const std::shared_ptr<MobileAd>& ad) {
  // A handler of an ad delivered earlier in this frame may have destroyed this one, which Remove
  // no longer finds in pending_.
  if (ad->destroyed()) return;
  if (!settings_.mobile.fill) {
    Report("load_failed", ad->kind(), "no fill");
    ad->ReportFailedToLoad({kErrorNoFill, "No fill."});
    return;
  }
  Report("loaded", ad->kind());
  ad->ReportLoaded();
  // Checked again because the loaded handler may have destroyed the banner, which must not then
  // appear.
  if (ad->kind() == MobileAd::Kind::Banner && !ad->destroyed()) ShowBanner(ad);
}

void SimulatedMobileAds::ShowBanner(const std::shared_ptr<MobileAd>& ad) {
  // A newer banner takes over the strip; Remove on the older one then finds no match and leaves
  // the strip alone.
  banner_ = ad;
  // Held weakly so that the overlay's stored tap callback does not keep the banner alive.
  std::weak_ptr<MobileAd> weak = ad;
  // A tap opens the advertiser's page and, there being no browser here, comes straight back.
  overlay_.ShowBanner([weak] {
    if (auto banner = weak.lock()) {
      banner->ReportOpening();
      banner->ReportClosed();
    }
  });
  Report("show", MobileAd::Kind::Banner);
}

void SimulatedMobileAds::StartLoad(std::shared_ptr<MobileAd> ad, const AdRequest& request) {
  loadLog_.push_back({ad->kind(), request});
  Report("load", ad->kind(), ad->unitId());
  // A second load of the same ad restarts it.
  std::erase_if(pending_, [&](const PendingLoad& p) { return p.ad == ad; });
  // With a delay of 1 s, a load restarted at 10.5 is due at 11.5, whenever the first request was
  // made.
  pending_.push_back({std::move(ad), Time::unscaledTime() + settings_.mobile.loadDelay});
}

void SimulatedMobileAds::StartShow(std::shared_ptr<MobileAd> ad) {
  if (!ad->IsLoaded()) {
    Report("show", ad->kind(), "refused: not loaded");
    ad->ReportFailedToShow({kErrorNotReady, "The ad is not ready."});
    return;
  }
  // Rewarded kinds can be skipped, which costs the reward; a plain interstitial has only a close
  // button.
  const bool rewarded =
      ad->kind() == MobileAd::Kind::Rewarded || ad->kind() == MobileAd::Kind::RewardedInterstitial;
  AdOverlay::FullScreen screen{std::string(TitleOf(ad->kind())), settings_.length, rewarded,
                               [this](bool completed) { EndShow(completed); }};
  if (!overlay_.Begin(std::move(screen))) {
    Report("show", ad->kind(), "refused: another ad is showing");
    ad->ReportFailedToShow({kErrorNotReady, "Another full-screen ad is showing."});
    return;
  }
  Report("show", ad->kind());
  // Set before the opening is reported, and keeps the ad alive while it is on the screen.
  showing_ = ad;
  ad->ReportOpening();
}

void SimulatedMobileAds::EndShow(bool completed) {
  // Moved to a local first: a handler below may start the next show, which sets showing_ again.
  std::shared_ptr<MobileAd> ad = std::move(showing_);
  showing_.reset();
  if (!ad) return;
  const MobileAd::Kind kind = ad->kind();
  if (kind == MobileAd::Kind::Rewarded || kind == MobileAd::Kind::RewardedInterstitial) {
    Report("result", kind, completed ? "finished" : "skipped");
    // With earn off, an ad that ran to its end still reports "finished" but gives no reward.
    if (completed && settings_.mobile.earn) {
      Report("reward", kind, "earned");
      ad->ReportEarnedReward({"Reward", 1});
    }
  }
  Report("closed", kind);
  ad->ReportClosed();
}

// A full-screen ad under way is not ended here: showing_ holds it until EndShow.
void SimulatedMobileAds::Remove(MobileAd& ad) {
  std::erase_if(pending_, [&](const PendingLoad& p) { return p.ad.get() == &ad; });
  if (banner_.lock().get() == &ad) {
    banner_.reset();
    overlay_.HideBanner();
    Report("closed", MobileAd::Kind::Banner);
  }
}

}  // namespace eng
