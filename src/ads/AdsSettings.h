// The ad manager's scene values (unit ids, the video network's game id, the test device id,
// links, the next scene, debug lines) and the simulated networks' behaviour, read from
// data/ads.json at start and checked, so no id or link is ever built into the code.
#pragma once

#include <string>

#include "platform/ads/sim/AdSimSettings.h"

struct AdsSettings {
  std::string AppId;
  std::string BannerID;
  std::string InterstitialID;
  std::string RewardedVideoID;
  std::string RewardedInterstitialID;
  std::string VexaID;
  std::string testDeviceId;  // 32 upper-case hexadecimal digits, or empty for none
  bool ShowDebugLogs = true;
  std::string nextSceneName = "MainMenu";
  std::string moreGamesLink;
  std::string facebookLink;
  std::string PrivacyPolicyLink;
  std::string RateUsLink;
  eng::AdSimSettings simulation;
};
