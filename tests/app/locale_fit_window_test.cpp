// Every screen drawn in a real window (Xvfb, Mesa's software renderer) in the pseudo-locale and
// in German, at every shape the screen-fit tests check: the renderer lays each text out with
// the real fonts and reports its size, so a text longer than its box, a glyph no font has, a
// text off the screen or (pseudo) a text that is not from the string table fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/render/render_display.h"
#include "support/GameRun.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Shape {
  const char* locale;
  int w, h;
};
constexpr Shape kShapes[] = {
    {"pseudo", 1280, 720},  {"pseudo", 1920, 1080}, {"pseudo", 2340, 1080}, {"pseudo", 2400, 1080},
    {"pseudo", 3200, 1440}, {"pseudo", 1024, 768},  {"pseudo", 720, 1280},  {"de", 1280, 720},
    {"de", 1920, 1080},     {"de", 2340, 1080},     {"de", 2400, 1080},     {"de", 3200, 1440},
    {"de", 1024, 768},      {"de", 720, 1280},
};

// Each screen shown on its own (its path made active, then hidden again), in the order a
// player meets them; the level's are shown over a running level.
const char* const kMenuScreens[] = {
    "MainMenu/Canvas/Menu",           "MainMenu/Canvas/LevelSelectionPanel",
    "MainMenu/Canvas/SettingsPanel",  "MainMenu/Canvas/SettingsPanel/Window/AccessPage",
    "MainMenu/Canvas/MoreGamesPanel", "MainMenu/Canvas/PrivacyPanel",
    "MainMenu/Canvas/RateUsPanel",    "MainMenu/Canvas/ExitPanel",
    "MainMenu/LoadingPanel",
};
const char* const kLevelScreens[] = {
    "GamePlay/PlayCanvas",
    "GamePlay/LevelCanvas/PausePanel",
    "GamePlay/LevelCanvas/PauseSettingsPanel",
    "GamePlay/LevelCanvas/LevelWinPannel",
    "GamePlay/LevelCanvas/LevelOverPannel",
    "GamePlay/LevelCanvas/LevelAlertPanel",
    "GamePlay/CombatCanvas/WatchVideoPannel",
    "GamePlay/CustomizeCanvas",
};

void Screen(json& steps, const std::string& path, bool hideAfter) {
  steps.push_back({{"activate", {{"path", path}, {"value", true}}}});
  steps.push_back({{"frames", 2}});
  steps.push_back({{"dump", path}});
  if (hideAfter) steps.push_back({{"activate", {{"path", path}, {"value", false}}}});
}

void Call(json& steps, const std::string& path, const std::string& op, json args = json::array()) {
  steps.push_back({{"call", {{"path", path}, {"op", op}, {"args", std::move(args)}}}});
}

// The text without its rich-text tags.
std::string Bare(const std::string& text) {
  static const std::regex tags("<[^<> ]*>");
  return std::regex_replace(text, tags, "");
}

void PrintTo(const Shape& s, std::ostream* os) {
  *os << s.locale << " " << s.w << "x" << s.h;
}

class LocaleFitWindow : public ::testing::TestWithParam<Shape> {};

TEST_P(LocaleFitWindow, EveryTextFitsIsDrawnAndComesFromTheTable) {
  if (!render_test::EnsureDisplay("3300x2400x24")) GTEST_SKIP() << "no X display and no Xvfb";
  test_support::GameRun run("localefit");
  const Shape s = GetParam();
  const std::string size = std::to_string(s.w) + "x" + std::to_string(s.h);
  json steps = json::array({{{"frames", 3}}, {{"dump", "Splash/Canvas/ConsentPopup"}}});
  steps.push_back({{"click", "Splash/Canvas/ConsentPopup/Panel/AcceptButton"}});
  steps.push_back({{"wait", 1.5}});
  for (const char* screen : kMenuScreens) Screen(steps, screen, screen != kMenuScreens[0]);
  // The settings' second page, turned to as its button does.
  const std::string settings = "MainMenu/Canvas/SettingsPanel";
  steps.push_back({{"activate", {{"path", settings}, {"value", true}}}});
  Call(steps, settings, "ShowAccessibility");
  steps.push_back({{"frames", 2}});
  steps.push_back({{"dump", settings + "/Window/AccessPage"}});
  Call(steps, settings, "ShowGeneral");
  steps.push_back({{"activate", {{"path", settings}, {"value", false}}}});
  Call(steps, "DontDestroyOnLoad/GenericPopup", "ShowPopup",
       {"Fail", "Error", "Sorry No Ad available at the moment", false});
  steps.push_back({{"frames", 2}});
  steps.push_back({{"dump", "DontDestroyOnLoad/GenericPopup/FailPanel"}});
  steps.push_back({{"click", "DontDestroyOnLoad/GenericPopup/FailPanel/Window/OkButton"}});
  steps.push_back({{"click", "MainMenu/Canvas/Menu/PlayButton"}});
  Call(steps, "MainMenu/Canvas/LevelSelectionPanel", "btnSelect", {3});  // above the player
  steps.push_back({{"click", "MainMenu/Canvas/LevelSelectionPanel/PlayButton"}});
  steps.push_back({{"wait", 3}});
  for (const char* screen : kLevelScreens) Screen(steps, screen, screen != kLevelScreens[0]);
  steps.push_back({{"quit", true}});

  const fs::path trace = run / "t.jsonl";
  const int status = run.RunWindowed(
      {"--window", size, "--locale", s.locale, "--scenario",
       run.WriteScenario(json{{"prefs", json::object()}, {"steps", steps}}, "s.json").string(),
       "--trace", trace.string()},
      1);
  ASSERT_EQ(status, 0) << size << ": " << run.err();

  std::ifstream in(trace);
  int checked = 0, screens = 0;
  const bool pseudo = std::string(s.locale) == "pseudo";
  for (std::string line; std::getline(in, line);) {
    const json e = json::parse(line);
    if (e["ev"] != "state") continue;
    ++screens;
    const std::string screen = e["label"];
    for (const json& o : e["state"]["objects"]) {
      const std::string path = o["path"];
      if (!o.contains("text") || !o["activeInHierarchy"].get<bool>() || !path.starts_with(screen) ||
          o["text"].get<std::string>().empty())
        continue;
      const std::string where = std::string(s.locale) + " " + size + " " + path;
      const std::string text = o["text"];
      ASSERT_TRUE(o.contains("textSize")) << where << " was never drawn";
      EXPECT_FALSE(o.value("textOverflows", false))
          << where << ": \"" << text << "\" takes " << o["textSize"].dump() << " of its box";
      EXPECT_FALSE(o.value("missingGlyph", false)) << where << ": \"" << text << "\" lacks a glyph";
      // Its glyphs as drawn (a centred text may sit in a box wider than the screen).
      if (o.contains("textInk")) {
        const json& ink = o["textInk"];
        const float x0 = ink[0], y0 = ink[1], x1 = ink[2], y1 = ink[3];
        EXPECT_TRUE(x0 >= -0.5f && y0 >= -0.5f && x1 <= s.w + 0.5f && y1 <= s.h + 0.5f)
            << where << ": \"" << text << "\" is cut by the screen's edge at " << ink.dump();
      }
      if (pseudo) {
        // Every string of the table comes bracketed: a plain letter is a text from elsewhere.
        const std::string bare = Bare(text);
        const bool english = std::any_of(bare.begin(), bare.end(), [](char c) {
          return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        });
        EXPECT_FALSE(english) << where << ": \"" << text << "\" is not from the string table";
      }
      ++checked;
    }
  }
  EXPECT_EQ(screens, 1 + std::size(kMenuScreens) + 2 + std::size(kLevelScreens)) << size;
  EXPECT_GE(checked, 150) << size;
  RecordProperty("texts", checked);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LocaleFitWindow, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           std::string locale = info.param.locale;
                           return locale + "_" + std::to_string(info.param.w) + "x" +
                                  std::to_string(info.param.h);
                         });

}  // namespace
