// The ad settings file: the shipped data/ads.json loads clean, and every value the manager
// and the simulated networks rely on is checked, with one "file: pointer: problem" line each.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/AdsSettingsReader.h"

namespace {

using nlohmann::json;

// Feeds ad settings to the reader as text or as a file and checks the values or the problem lines
// that come back. Valid() builds a complete document with placeholder values, and the tests copy
// it and change what they are about, so a reported problem can be traced to that change. It has no
// "simulation" key, which makes that section optional. The name passed beside the text or path is
// what the problem lines begin with.
json Valid() {
  return {{"AppId", "app"},
          {"BannerID", "b"},
          {"InterstitialID", "i"},
          {"RewardedVideoID", "r"},
          {"RewardedInterstitialID", "ri"},
          {"VexaID", "v"},
          {"testDeviceId", "0123456789ABCDEF0123456789ABCDEF"},
          {"ShowDebugLogs", false},
          {"nextSceneName", "MainMenu"},
          {"links",
           {{"moreGamesLink", "https://example.com/more"},
            {"facebookLink", "https://example.com/social"},
            {"PrivacyPolicyLink", "https://example.com/privacy"},
            {"RateUsLink", "market://details?id=com.example"}}}};
}

TEST(AdsSettings, TheShippedFileLoadsWithEveryValueTheGameNeeds) {
  const auto file = std::filesystem::path(ARENA_CONTENT_DIR) / "ads.json";
  const auto result = AdsSettingsReader::Load(file, "data/ads.json");
  // The message after << is evaluated only when the check fails, so front() is not called on the
  // empty list of a clean load.
  EXPECT_TRUE(result.ok()) << result.Lines().front();
  const AdsSettings& s = result.value;
  EXPECT_EQ(s.nextSceneName, "MainMenu");
  EXPECT_EQ(s.RewardedInterstitialID, "ca-app-pub-3940256099942544/5354046379");
  // The reader also accepts an empty id, so this asks more of the shipped file than a clean load
  // does.
  EXPECT_EQ(s.testDeviceId.size(), 32u);
  for (const std::string* link : {&s.moreGamesLink, &s.PrivacyPolicyLink, &s.RateUsLink})
    EXPECT_FALSE(link->empty());
}

TEST(AdsSettings, ReadsAValidDocumentAndAnEmptyTestDeviceIdMeansNone) {
  json doc = Valid();
  doc["testDeviceId"] = "";
  // A partly filled section is accepted: the other simulation settings may be left out.
  doc["simulation"] = {{"video", {{"ready", true}}}};
  const auto result = AdsSettingsReader::Parse(doc.dump(), "ads.json");
  ASSERT_TRUE(result.ok()) << result.Lines().front();
  const AdsSettings& s = result.value;
  EXPECT_EQ(s.BannerID, "b");
  EXPECT_FALSE(s.ShowDebugLogs);
  EXPECT_EQ(s.testDeviceId, "");
  EXPECT_EQ(s.RateUsLink, "market://details?id=com.example");
  EXPECT_TRUE(s.simulation.video.ready);
}

TEST(AdsSettings, EachBadValueIsOneLineNamingItsPointer) {
  struct Case {
    const char* pointer;
    json value;  // null removes the key
    const char* line;
  };
  // Each row makes one change to a valid document. "/BannerId" shows that keys are case-sensitive:
  // the real BannerID is still there, so the result is one unknown key and nothing missing.
  const std::vector<Case> cases{
      {"/BannerID", nullptr, "ads.json: /BannerID: missing"},
      {"/VexaID", "", "ads.json: /VexaID: must be a non-empty id without blanks"},
      {"/InterstitialID", 5, "ads.json: /InterstitialID: must be a string"},
      {"/testDeviceId", "0123456789abcdef0123456789abcdef",
       "ads.json: /testDeviceId: must be 32 upper-case hexadecimal digits, or \"\" for none"},
      {"/ShowDebugLogs", 1, "ads.json: /ShowDebugLogs: must be true or false"},
      {"/nextSceneName", "Splash",
       "ads.json: /nextSceneName: must be \"MainMenu\" or \"GamePlay\""},
      {"/links/RateUsLink", "javascript:alert(1)",
       "ads.json: /links/RateUsLink: must be an http, https or market link without blanks"},
      {"/links/PrivacyPolicyLink", nullptr, "ads.json: /links/PrivacyPolicyLink: missing"},
      {"/links/extra", "https://example.com", "ads.json: /links/extra: unknown key"},
      {"/simulation", json{{"length", -1}},
       "ads.json: /simulation/length: must be a number above 0, up to 3600"},
      {"/BannerId", "x", "ads.json: /BannerId: unknown key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    json doc = Valid();
    const json::json_pointer at(c.pointer);
    // Erasing needs the parent object and the last key: "/links/PrivacyPolicyLink" splits into
    // "/links" and "PrivacyPolicyLink", while "/BannerID" has the whole document as its parent.
    // Assigning through a pointer creates a key that is absent, which is how the unknown keys get
    // in.
    if (c.value.is_null())
      doc[at.parent_pointer()].erase(at.back());
    else
      doc[at] = c.value;
    const auto result = AdsSettingsReader::Parse(doc.dump(), "ads.json");
    // Comparing the whole list also fails on a second line, so one bad value must not set off
    // follow-up problems.
    EXPECT_EQ(result.Lines(), std::vector<std::string>{c.line});
    // The document held "b" here in every row but the one that removes the key, so an empty string
    // means that no value read before the problem leaks out.
    EXPECT_EQ(result.value.BannerID, "") << "with a problem, only defaults come back";
  }
}

TEST(AdsSettings, MalformedOrMissingFilesAreProblemsNotExceptions) {
  std::vector<std::string> problems;
  // A problem with the document as a whole has an empty pointer, hence the "ads.json: : " with
  // nothing between the colons. The three inputs must give one line each, in this order, for the
  // indexes below to match.
  for (const auto& result : {AdsSettingsReader::Parse("{\"AppId\": ", "ads.json"),
                             AdsSettingsReader::Parse("[]", "ads.json"),
                             AdsSettingsReader::Load("/nonexistent/ads.json", "ads.json")})
    for (const std::string& line : result.Lines()) problems.push_back(line);
  ASSERT_EQ(problems.size(), 3u);
  // Only the start is compared, so the text may go on with details of the syntax error.
  EXPECT_TRUE(problems[0].starts_with("ads.json: : not valid JSON")) << problems[0];
  EXPECT_EQ(problems[1], "ads.json: : must be an object of ad settings");
  EXPECT_EQ(problems[2], "ads.json: : cannot be read");
}

}  // namespace
