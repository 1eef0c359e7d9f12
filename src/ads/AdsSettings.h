// The ad manager's scene values (unit ids, the video network's game id, the test device id,
// links, the next scene, debug lines) and the simulated networks' behaviour, read from
// data/ads.json at start and checked, so no id or link is ever built into the code.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ContentProblems.h"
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

  // The settings of `file`, or the defaults when `problems` (which names the file) gained a line.
  static AdsSettings Load(const std::filesystem::path& file, eng::ContentProblems& problems);
  // The same, appending "<source>: <JSON pointer>: <what is wrong>" lines. Nothing is thrown.
  static AdsSettings Parse(std::string_view json, std::string_view source,
                           std::vector<std::string>& problems);
  static AdsSettings Load(const std::filesystem::path& file, std::string_view source,
                          std::vector<std::string>& problems);
};
