/*
 * Plays a cache of interstitials, each known by its location string. A request waits in a pending
 * list until Tick finds it due, and then the settings decide whether it joins the cached list or
 * fails. A show needs a cached entry and a free overlay, uses that entry up, and on closing
 * requests the default location again if automatic caching is on.
 */
#include "platform/ads/sim/SimulatedInterstitialCache.h"

#include <algorithm>

#include "platform/EngineEvents.h"
#include "platform/Time.h"

namespace eng {
namespace {

constexpr std::string_view kNetwork = "cache";
constexpr std::string_view kKind = "interstitial";

template <class List, class Name>
bool Holds(const List& list, const Name& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

SimulatedInterstitialCache::SimulatedInterstitialCache(const AdSimSettings& settings,
                                                       AdOverlay& overlay)
    : settings_(settings), overlay_(overlay) {}

void SimulatedInterstitialCache::SetAutoCacheAds(bool autoCache) {
  autoCache_ = autoCache;
  if (autoCache_) CacheInterstitial(kDefaultLocation);
}

bool SimulatedInterstitialCache::HasInterstitial(std::string_view location) const {
  return Holds(cached_, location);
}

void SimulatedInterstitialCache::CacheInterstitial(std::string_view location) {
  // One ad at most per location: a request is ignored while the location is cached or already
  // waiting.
  if (Holds(cached_, location)) return;
  for (const Pending& p : pending_)
    if (p.location == location) return;
  EngineEvents::Ad(kNetwork, "load", kKind, location);
  pending_.push_back({std::string(location), Time::unscaledTime() + settings_.cache.loadDelay});
}

void SimulatedInterstitialCache::ShowInterstitial(std::string_view location) {
  const std::string where(location);
  auto it = std::find(cached_.begin(), cached_.end(), where);
  if (it == cached_.end()) {
    EngineEvents::Ad(kNetwork, "show", kKind, "refused: nothing cached at " + where);
    return;
  }
  // The false makes the ad unskippable. Begin stores the callback for later rather than running
  // it, as `it` must still be valid at the erase below.
  AdOverlay::FullScreen screen{"Interstitial ad", settings_.length, false, [this](bool) {
                                 EngineEvents::Ad(kNetwork, "closed", kKind, "");
                                 if (autoCache_) CacheInterstitial(kDefaultLocation);
                               }};
  if (!overlay_.Begin(std::move(screen))) {
    EngineEvents::Ad(kNetwork, "show", kKind, "refused: another ad is showing");
    return;
  }
  // Only an accepted show uses up the ad; after a refusal it stays cached.
  cached_.erase(it);
  shows_.push_back(where);
  EngineEvents::Ad(kNetwork, "show", kKind, where);
}

void SimulatedInterstitialCache::SetPIDataUseConsent(bool consent) {
  consent_ = consent;
  EngineEvents::Ad(kNetwork, "consent", kKind, consent ? "true" : "false");
}

void SimulatedInterstitialCache::Tick(double now) {
  for (size_t i = 0; i < pending_.size();) {
    if (pending_[i].due > now) {
      ++i;
      continue;
    }
    std::string location = std::move(pending_[i].location);
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    // The fill is decided now, not at the request, so a settings change in between counts.
    if (settings_.cache.ready) {
      EngineEvents::Ad(kNetwork, "loaded", kKind, location);
      cached_.push_back(std::move(location));
    } else {
      EngineEvents::Ad(kNetwork, "load_failed", kKind, location);
    }
  }
}

void SimulatedInterstitialCache::SetReadyNow(bool ready) {
  if (!ready) {
    cached_.clear();
    return;
  }
  // A waiting request for the default location would otherwise come due later and cache it a
  // second time.
  std::erase_if(pending_, [](const Pending& p) { return p.location == kDefaultLocation; });
  if (!HasInterstitial(kDefaultLocation)) {
    EngineEvents::Ad(kNetwork, "loaded", kKind, kDefaultLocation);
    cached_.emplace_back(kDefaultLocation);
  }
}

}  // namespace eng
