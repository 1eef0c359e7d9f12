/*
 * Turns JSON text into ad settings, gathering problems as it goes, and hands back either a set in
 * which nothing was found wrong or plain defaults. Load reads the file and passes its text to
 * Parse, which reads the expected keys and then walks the document again for keys it does not
 * know. Problems collect in one Checker and reach the caller's list only at the end. The key
 * tables drive both the reading and the unknown-key test, so a new id or link needs a table row as
 * well as its member.
 */
#include "ads/AdsSettings.h"

#include <array>

#include <nlohmann/json.hpp>

#include "platform/ContentProblems.h"

#include "platform/device/DeviceServices.h"

namespace {

using nlohmann::json;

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
constexpr std::array<std::string_view, 2> kNextScenes{"MainMenu", "GamePlay"};

// A key as one JSON-pointer step: "~" and "/" are escaped so the pointer still leads to it.
std::string Step(const std::string& key) {
  // Building the result one character at a time keeps the "~" of a replacement from being escaped
  // again: "a/b~c" becomes "/a~1b~0c".
  std::string out = "/";
  for (char c : key)
    out += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
  return out;
}

// Passes bytes 0x21 to 0x7E only, so a space, a control character or any byte of a non-ASCII
// letter fails, as does an empty string.
bool IsPrintableWord(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7F) return false;
  return !s.empty();
}

// Lower-case "a" to "f" fails too, since the letters are compared without folding case.
bool IsDeviceId(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

class Checker : public eng::ContentProblems {
 public:
  using ContentProblems::ContentProblems;
  // The string at `key`, or a problem and nullptr.
  const std::string* String(const json& doc, const std::string& at, const char* key) {
    auto it = doc.find(key);
    if (it == doc.end()) {
      Problem(at + "/" + key, "missing");
      return nullptr;
    }
    if (!it->is_string()) {
      Problem(at + "/" + key, "must be a string");
      return nullptr;
    }
    // The pointer leads into the document itself, so it holds only while that document lives
    // unchanged.
    return it->get_ptr<const std::string*>();
  }
};

}  // namespace

AdsSettings AdsSettings::Parse(std::string_view text, std::string_view source,
                               std::vector<std::string>& problems) {
  Checker check(source);
  AdsSettings s;
  // Each return of Parse goes through here. One problem anywhere gives up the whole half-filled
  // set for defaults, so a single bad link also drops the good ids. Entries already in the
  // caller's list stay, and the new ones follow them.
  auto done = [&] {
    auto found = check.Take();
    if (found.empty()) return s;
    problems.insert(problems.end(), found.begin(), found.end());
    return AdsSettings{};
  };
  const std::optional<json> parsed = check.Parse(text);
  if (!parsed) return done();
  const json& doc = *parsed;
  if (!doc.is_object()) {
    check.Problem("", "must be an object of ad settings");
    return done();
  }

  for (const Field& f : kIds) {
    if (const std::string* v = check.String(doc, "", f.key)) {
      if (!IsPrintableWord(*v))
        check.Problem(std::string("/") + f.key, "must be a non-empty id without blanks");
      // A refused value is stored as well, but done() then returns fresh defaults instead of s.
      s.*f.member = *v;
    }
  }
  if (const std::string* v = check.String(doc, "", "testDeviceId")) {
    if (!v->empty() && !IsDeviceId(*v))
      check.Problem("/testDeviceId", "must be 32 upper-case hexadecimal digits, or \"\" for none");
    s.testDeviceId = *v;
  }
  if (auto it = doc.find("ShowDebugLogs"); it == doc.end())
    check.Problem("/ShowDebugLogs", "missing");
  else if (!it->is_boolean())
    check.Problem("/ShowDebugLogs", "must be true or false");
  else
    s.ShowDebugLogs = it->get<bool>();
  if (const std::string* v = check.String(doc, "", "nextSceneName")) {
    bool known = false;
    for (std::string_view name : kNextScenes) known = known || *v == name;
    if (!known) check.Problem("/nextSceneName", "must be \"MainMenu\" or \"GamePlay\"");
    s.nextSceneName = *v;
  }

  if (auto links = doc.find("links"); links == doc.end()) {
    check.Problem("/links", "missing");
  } else if (!links->is_object()) {
    check.Problem("/links", "must be an object of links");
  } else {
    for (const Field& f : kLinks) {
      if (const std::string* v = check.String(*links, "/links", f.key)) {
        if (!eng::DeviceServices::IsOpenableURL(*v))
          check.Problem(std::string("/links/") + f.key,
                        "must be an http, https or market link without blanks");
        s.*f.member = *v;
      }
    }
    // A misspelt key is reported twice: "RateUslink" gives "missing" at /links/RateUsLink above
    // and "unknown key" at /links/RateUslink here.
    for (const auto& item : links->items()) {
      bool known = false;
      for (const Field& f : kLinks) known = known || item.key() == f.key;
      if (!known) check.Problem("/links" + Step(item.key()), "unknown key");
    }
  }

  // This section may be left out, in which case the default behaviour stands. The pointers from
  // Check are relative to the section, hence the prefix, and Apply runs only on a value that Check
  // found nothing wrong with.
  if (auto sim = doc.find("simulation"); sim != doc.end()) {
    auto problems = eng::AdSimSettings::Check(*sim);
    for (const auto& p : problems) check.Problem("/simulation" + p.pointer, p.what);
    if (problems.empty()) s.simulation.Apply(*sim);
  }

  for (const auto& item : doc.items()) {
    const std::string& key = item.key();
    // A key read above without a row in kIds has to be named here, or a correct file would be
    // refused for it.
    bool known = key == "testDeviceId" || key == "ShowDebugLogs" || key == "nextSceneName" ||
                 key == "links" || key == "simulation";
    for (const Field& f : kIds) known = known || key == f.key;
    if (!known) check.Problem(Step(key), "unknown key");
  }
  return done();
}

AdsSettings AdsSettings::Load(const std::filesystem::path& file, std::string_view source,
                              std::vector<std::string>& problems) {
  // Serves the reading alone; Parse builds its own Checker, so after a successful read this one is
  // left aside.
  eng::ContentProblems check(source);
  if (auto text = check.Read(file)) return Parse(*text, source, problems);
  auto found = check.Take();
  problems.insert(problems.end(), found.begin(), found.end());
  return {};
}
