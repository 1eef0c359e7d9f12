// The plain records the mobile-ads network's calls take and give: requests, the request
// configuration, errors, rewards, banner placement and the initialisation status.
#pragma once

#include <string>
#include <vector>

namespace eng {

// One ad request. Every request of the game carries the same keyword.
struct AdRequest {
  std::vector<std::string> keywords;
};

enum class TagForChildDirectedTreatment { Unspecified, True, False };

// Applies to every request made after it is set.
struct RequestConfiguration {
  TagForChildDirectedTreatment tagForChildDirectedTreatment =
      TagForChildDirectedTreatment::Unspecified;
  // Devices that get test ads. Hazard: these are device ids; never log or trace them.
  std::vector<std::string> testDeviceIds;
};

struct InitializationStatus {
  bool ready = true;  // the network's adapters finished starting
};

struct AdError {
  int code = 0;
  std::string message;
};

// What the network says a rewarded ad is worth. The game ignores it and grants its own reward.
struct AdReward {
  std::string type;
  double amount = 0;
};

// The full-width smart banner is the only size the game asks for.
enum class AdSize { SmartBanner };
enum class AdPosition { Top, Bottom };

}  // namespace eng
