// The video-ad network as the game calls it: initialise with a game id, ask whether a placement
// has a video ready, show one with or without a result callback, and submit metadata records
// (the consent record). A backend fills it in.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class VideoAdsNetwork {
 public:
  // The numbers are the network's own: failed 0, skipped 1, finished 2.
  enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
  static std::string_view ResultName(ShowResult result);  // "failed", "skipped", "finished"

  struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;  // main thread, once per show
  };
  // A record of named text values under a category, for example "gdpr" with "consent".
  struct MetaData {
    std::string category;
    std::vector<std::pair<std::string, std::string>> values;
    void Set(std::string key, std::string value) {
      values.emplace_back(std::move(key), std::move(value));
    }
  };

  virtual ~VideoAdsNetwork() = default;

  virtual void Initialize(std::string gameId, bool testMode) = 0;
  // The default placement, and a named one.
  virtual bool IsReady() const = 0;
  virtual bool IsReady(std::string_view placementId) const = 0;
  // The default placement, with no result handling.
  virtual void Show() = 0;
  // A placement that is not ready reports ShowResult::Failed at once.
  virtual void Show(std::string_view placementId, ShowOptions options) = 0;
  virtual void SetMetaData(const MetaData& metaData) = 0;
};

}  // namespace eng
