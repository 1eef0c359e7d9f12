// What the simulated ad networks do: fill, delays, readiness, results and the length of a
// full-screen ad. Read from the content's ads file at start and changed by the automation
// driver's "ads" step, both in the same JSON shape (every key optional).
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads/VideoAdsNetwork.h"
#include "platform/content/ContentReader.h"

namespace eng {

struct AdSimSettings {
  struct Problem {
    std::string pointer;  // JSON pointer inside the checked value, "" for the value itself
    std::string what;
  };

  struct Mobile {
    bool fill = true;        // loads succeed
    float loadDelay = 1.0f;  // seconds from a load request to its result
    bool earn = true;        // a rewarded ad that runs to its end earns its reward
    float initDelay = 0.5f;  // seconds until initialisation reports its end
  };
  struct Video {
    bool ready = false;                                                          // every placement
    VideoAdsNetwork::ShowResult result = VideoAdsNetwork::ShowResult::Finished;  // of each show
  };
  struct Cache {
    bool ready = false;      // cache requests fill
    float loadDelay = 1.0f;  // seconds from a cache request to its result
  };

  float length = 5.0f;  // seconds a full-screen ad covers the screen
  Mobile mobile;
  Video video;
  Cache cache;

  // Takes the keys of `value` that are present, or, when any is wrong, reports every problem
  // through `reader` (pointers under `at`), keeps everything and returns false.
  bool Read(const nlohmann::json& value, ContentReader& reader,
            const nlohmann::json::json_pointer& at);
  // Everything wrong with a settings object; empty when Apply may take it.
  static std::vector<Problem> Check(const nlohmann::json& value);
  // Takes the keys present and keeps the others. `value` must have passed Check.
  void Apply(const nlohmann::json& value);
  // A phone without a connection: nothing fills, no video, initialisation never ends.
  static AdSimSettings Offline();
};

}  // namespace eng
