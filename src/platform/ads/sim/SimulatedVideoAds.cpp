/*
 * Plays video ads by handing a timed screen to the shared overlay and publishing each step as an
 * engine event. Show goes through IsReady, so it is refused until Initialize has run. An accepted
 * show reports its result later, from the closure given to the overlay.
 */
#include "platform/ads/sim/SimulatedVideoAds.h"

#include "platform/EngineEvents.h"

namespace eng {
namespace {

constexpr std::string_view kNetwork = "video";
constexpr std::string_view kKind = "video";

}  // namespace

SimulatedVideoAds::SimulatedVideoAds(const AdSimSettings& settings, AdOverlay& overlay)
    : settings_(settings), overlay_(overlay) {}

void SimulatedVideoAds::Initialize(std::string gameId, bool testMode) {
  initialised_ = true;
  gameId_ = std::move(gameId);
  testMode_ = testMode;
  EngineEvents::Ad(kNetwork, "init", kKind, testMode ? "test_mode=true" : "test_mode=false");
}

bool SimulatedVideoAds::IsReady() const {
  return IsReady(kDefaultPlacement);
}

// The placement is ignored: all placements share one readiness.
bool SimulatedVideoAds::IsReady(std::string_view) const {
  return initialised_ && settings_.video.ready && !overlay_.busy();
}

void SimulatedVideoAds::Show() {
  Show(kDefaultPlacement, {});
}

void SimulatedVideoAds::Show(std::string_view placementId, ShowOptions options) {
  const std::string placement(placementId);
  auto callback = std::move(options.resultCallback);
  if (!IsReady(placement)) {
    EngineEvents::Ad(kNetwork, "show", kKind, "refused: " + placement + " not ready");
    // A refusal answers before Show returns and leaves no entry in shows_.
    if (callback) callback(ShowResult::Failed);
    return;
  }
  // The closure holds this, so this object must outlive the screen; the callback is copied in.
  AdOverlay::FullScreen screen{
      "Video ad", settings_.length, true, [this, callback](bool completed) {
        // Read now: a driver step may have changed it during the ad.
        const ShowResult result = completed ? settings_.video.result : ShowResult::Skipped;
        // Both events go out before the callback, so whatever it triggers is logged after them.
        EngineEvents::Ad(kNetwork, "result", kKind, ResultName(result));
        EngineEvents::Ad(kNetwork, "closed", kKind, "");
        if (callback) callback(result);
      }};
  overlay_.Begin(std::move(screen));
  shows_.push_back(placement);
  EngineEvents::Ad(kNetwork, "show", kKind, placement);
}

void SimulatedVideoAds::SetMetaData(const MetaData& metaData) {
  // Repeats are kept, and Initialize need not have run.
  metaData_.push_back(metaData);
  for (const auto& [key, value] : metaData.values)
    EngineEvents::Ad(kNetwork, "consent", kKind, metaData.category + "." + key + "=" + value);
}

}  // namespace eng
