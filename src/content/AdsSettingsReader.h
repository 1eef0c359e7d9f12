// Reads the ad manager's settings from data/ads.json and checks them (ids without blanks, links
// the device can open, a scene that may follow the splash), so no id or link is built into code.
#pragma once

#include <filesystem>
#include <string_view>

#include "ads/AdsSettings.h"
#include "platform/content/ContentReader.h"

class AdsSettingsReader {
 public:
  // The settings of a parsed document; every problem goes through `reader`.
  static AdsSettings Read(const nlohmann::json& doc, eng::ContentReader& reader);
  // Read through the content frame: the defaults whenever an error is found. `source` names the
  // file in the errors (empty: the path).
  static eng::ContentResult<AdsSettings> Load(const std::filesystem::path& file,
                                              std::string_view source = {});
  static eng::ContentResult<AdsSettings> Parse(std::string_view json, std::string_view source);
};
