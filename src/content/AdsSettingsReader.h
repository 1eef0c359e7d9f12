// Reads the ad manager's settings from data/ads.json and checks them (ids without blanks, links
// the device can open, a scene that may follow the splash), so no id or link is built into code.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdsSettings.h"
#include "platform/ContentProblems.h"

class AdsSettingsReader {
 public:
  // The settings of `file`, or the defaults when `problems` (which names the file) gained a line.
  static AdsSettings Load(const std::filesystem::path& file, eng::ContentProblems& problems);
  // The same, appending "<source>: <JSON pointer>: <what is wrong>" lines. Nothing is thrown.
  static AdsSettings Parse(std::string_view json, std::string_view source,
                           std::vector<std::string>& problems);
  static AdsSettings Load(const std::filesystem::path& file, std::string_view source,
                          std::vector<std::string>& problems);
};
