/*
 * Fills an AdsSettings from a JSON object, with two tables that pair the keys of ids and links
 * with the members they fill. Load and Parse both hand Read to the content reader, one for a file
 * and one for text in memory. A fault is reported at the pointer of its key and reading goes on,
 * so one run can show several.
 */
#include "content/AdsSettingsReader.h"

#include <array>

#include "platform/content/ContentObject.h"
#include "platform/device/DeviceServices.h"

namespace {

using nlohmann::json;
using Pointer = json::json_pointer;

struct Field {
  const char* key;
  std::string AdsSettings::*member;
};

constexpr std::array<Field, 6> kIds{{
    {"AppId", &AdsSettings::AppId},
    {"BannerID", &AdsSettings::BannerID},
    {"InterstitialID", &AdsSettings::InterstitialID},
    {"RewardedVideoID", &AdsSettings::RewardedVideoID},
    {"RewardedInterstitialID", &AdsSettings::RewardedInterstitialID},
    {"VexaID", &AdsSettings::VexaID},
}};
constexpr std::array<Field, 4> kLinks{{
    {"moreGamesLink", &AdsSettings::moreGamesLink},
    {"facebookLink", &AdsSettings::facebookLink},
    {"PrivacyPolicyLink", &AdsSettings::PrivacyPolicyLink},
    {"RateUsLink", &AdsSettings::RateUsLink},
}};
// The scenes that may follow the splash; the splash itself would build a second manager.
constexpr std::string_view kNextScenes[] = {"MainMenu", "GamePlay"};

// Accepts bytes 0x21 to 0x7E, so a blank, a tab or a non-ASCII letter fails. An empty string
// passes the loop and is refused at the end.
bool IsPrintableWord(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7F) return false;
  return !s.empty();
}

// Lower-case digits fail: 32 times 'A' is accepted, 32 times 'a' is not.
bool IsDeviceId(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

}  // namespace

AdsSettings AdsSettingsReader::Read(const json& doc, eng::ContentReader& r) {
  AdsSettings s;
  eng::ContentObject root(r, doc, Pointer(), "must be an object of ad settings");
  if (!root) return s;
  constexpr auto kRequired = eng::Need::Required;
  // The format check runs only when Text has delivered a value, so a missing key is not reported
  // again as a bad id.
  for (const Field& f : kIds)
    if (root.Text(f.key, s.*f.member, kRequired, true) && !IsPrintableWord(s.*f.member))
      r.Problem(Pointer("/" + std::string(f.key)), "must be a non-empty id without blanks");
  if (root.Text("testDeviceId", s.testDeviceId, kRequired, true) && !s.testDeviceId.empty() &&
      !IsDeviceId(s.testDeviceId))
    r.Problem(Pointer("/testDeviceId"),
              "must be 32 upper-case hexadecimal digits, or \"\" for none");
  root.Bool("ShowDebugLogs", s.ShowDebugLogs);
  root.Name("nextSceneName", s.nextSceneName, kNextScenes);
  // The links sit in an object of their own, so their problems are placed below it, for example at
  // /links/RateUsLink.
  if (auto links = root.Object("links", kRequired, "must be an object of links")) {
    for (const Field& f : kLinks)
      if (links.Text(f.key, s.*f.member, kRequired, true) &&
          !eng::DeviceServices::IsOpenableURL(s.*f.member))
        r.Problem(links.at() / f.key, "must be an http, https or market link without blanks");
  }
  // Without this key the simulation settings keep their defaults.
  if (const json* sim = root.Find("simulation")) s.simulation.Read(*sim, r, Pointer("/simulation"));
  return s;
}

eng::ContentResult<AdsSettings> AdsSettingsReader::Load(const std::filesystem::path& file,
                                                        std::string_view source) {
  return eng::ContentReader::LoadTable(file, source, Read);
}

eng::ContentResult<AdsSettings> AdsSettingsReader::Parse(std::string_view text,
                                                         std::string_view source) {
  return eng::ContentReader::ParseTable(text, source, Read);
}
