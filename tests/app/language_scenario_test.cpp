// Which language a run speaks: the device's preferred locale at a first start (falling back
// to the same language of another country, then to English), the stored Language setting
// after it, --locale before both for one run; and the Language row switches every text at once.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameRun.h"

namespace {

using nlohmann::json;

// A missing object gives a marker with its path, while an object without text gives an empty
// string, so a failed comparison tells the two apart.
std::string TextAt(const json& state, const std::string& path) {
  for (const json& o : state["objects"])
    if (o["path"] == path) return o.value("text", "");
  return "<no " + path + ">";
}

const char* const kPlayLabel = "MainMenu/Canvas/Menu/PlayButton/Label";

// Runs the program once per case and reads the state it dumps at the end: the locale in force, one
// translated label, the stored setting and, where the case names one, a warning on the error
// output.
TEST(LanguageChoice, DeviceThenStoredThenCommandLine) {
  struct Case {
    const char* what;
    // Without a value the case gives that variable no locale. Both are still passed to SetEnv in
    // every case, because the outcome depends on them.
    std::optional<std::string> language, lang;  // LANGUAGE and LANG
    std::optional<std::string> stored;          // the Language setting
    std::vector<std::string> args;
    const char* locale;
    const char* play;
    // An empty string skips the check; it does not demand that the run stays silent.
    const char* warning;  // a part of a warning line, or ""
  };
  // The list case tries zh_CN, which the game lacks, then pt_PT, which falls back to pt-BR before
  // fr is reached. A bad choice drops one level rather than straight to English: 'klingon' gives
  // way to the stored ru, and a stored 'xx' to the device's fr.
  const Case cases[] = {
      {"device German", std::nullopt, "de_DE.UTF-8", std::nullopt, {}, "de", "SPIELEN", ""},
      {"device list, first known",
       "zh_CN:pt_PT:fr",
       "C.UTF-8",
       std::nullopt,
       {},
       "pt-BR",
       "JOGAR",
       ""},
      {"device without a language of the game",
       std::nullopt,
       "zh_CN.UTF-8",
       std::nullopt,
       {},
       "en",
       "PLAY",
       ""},
      {"no locale at all", std::nullopt, std::nullopt, std::nullopt, {}, "en", "PLAY", ""},
      {"stored beats device", std::nullopt, "de_DE.UTF-8", "ru", {}, "ru", "ИГРАТЬ", ""},
      {"unknown stored",
       std::nullopt,
       "fr_FR.UTF-8",
       "xx",
       {},
       "fr",
       "JOUER",
       "stored language 'xx'"},
      {"command line beats stored",
       std::nullopt,
       "de_DE.UTF-8",
       "ru",
       {"--locale", "es"},
       "es",
       "JUGAR",
       ""},
      {"unknown command line",
       std::nullopt,
       "de_DE.UTF-8",
       "ru",
       {"--locale", "klingon"},
       "ru",
       "ИГРАТЬ",
       "--locale 'klingon'"},
  };
  for (const Case& c : cases) {
    test_support::GameRun run("lang");
    run.SetEnv("LANGUAGE", c.language);
    run.SetEnv("LANG", c.lang);
    json prefs = {{"isConsentYes", {{"int", 1}}}};
    // The key is left out when nothing is stored, so the check below can tell whether the run
    // added it.
    if (c.stored) prefs["Language"] = {{"string", *c.stored}};
    const json scenario = {{"prefs", prefs}, {"steps", {{{"frames", 2}}}}};
    std::vector<std::string> args = {"--scene",      "MainMenu",
                                     "--scenario",   run.WriteScenario(scenario).string(),
                                     "--dump-state", (run / "state.json").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ASSERT_EQ(run.Run(args), 0) << c.what << ": " << run.err();
    const json state = json::parse(std::ifstream(run / "state.json"));
    EXPECT_EQ(state["locale"], c.locale) << c.what;
    EXPECT_EQ(TextAt(state, kPlayLabel), c.play) << c.what;
    // The run's choice is not stored: only the setting writes the key.
    if (c.stored) {
      // The stored value must survive even when it was overruled or unknown: with --locale es it
      // is still ru, and 'xx' stays 'xx' while the run speaks fr.
      EXPECT_EQ(state["prefs"]["Language"]["string"], *c.stored) << c.what;
    } else {
      EXPECT_FALSE(state["prefs"].contains("Language")) << c.what;
    }
    if (*c.warning) {
      EXPECT_NE(run.err().find(c.warning), std::string::npos) << c.what << run.err();
    }
  }
}

// Changes the language in two ways within one run: a click on the row, which steps from English to
// the next language, and a direct ChooseLanguage call, which needs no knowledge of the row's
// order. One frame passes before each dump that follows a change.
TEST(LanguageChoice, TheLanguageRowSwitchesEveryTextAndStoresTheChoice) {
  test_support::GameRun run("langrow");
  const std::string button = "MainMenu/Canvas/SettingsPanel/Window/LanguageButton";
  const json scenario = {
      {"prefs", {{"isConsentYes", {{"int", 1}}}}},
      {"steps",
       {{{"frames", 2}},
        {{"click", "MainMenu/Canvas/Menu/SettingsButton"}},
        {{"frames", 2}},
        {{"dump", "english"}},
        {{"click", button}},
        {{"frames", 1}},
        {{"dump", "next"}},
        {{"call",
          {{"path", "MainMenu/Canvas/SettingsPanel"}, {"op", "ChooseLanguage"}, {"args", {"ru"}}}}},
        {{"frames", 1}},
        {{"dump", "russian"}}}}};
  ASSERT_EQ(run.Run({"--scene", "MainMenu", "--scenario", run.WriteScenario(scenario).string(),
                     "--trace", run.tracePath().string()}),
            0)
      << run.err();
  std::ifstream in(run.tracePath());
  // Starts as null and becomes an object when the first label is stored. States are kept by label,
  // so a repeated label would replace the earlier dump.
  json states;
  for (std::string line; std::getline(in, line);) {
    const json e = json::parse(line);
    if (e["ev"] == "state") states[e["label"].get<std::string>()] = e["state"];
  }
  // What one dump must show: the locale code, the row's own label, the panel title and a label
  // outside the panel, so a switch that reached just the open panel would fail.
  struct Want {
    const char* label;
    const char* locale;
    const char* row;
    const char* title;
    const char* play;
  };
  const Want wants[] = {{"english", "en", "English", "SETTINGS", "PLAY"},
                        {"next", "de", "Deutsch", "EINSTELLUNGEN", "SPIELEN"},
                        {"russian", "ru", "Русский", "НАСТРОЙКИ", "ИГРАТЬ"}};
  for (const Want& w : wants) {
    const json& s = states[w.label];
    EXPECT_EQ(s["locale"], w.locale) << w.label;
    EXPECT_EQ(TextAt(s, button + "/Label"), w.row) << w.label;
    EXPECT_EQ(TextAt(s, "MainMenu/Canvas/SettingsPanel/Window/Title"), w.title) << w.label;
    EXPECT_EQ(TextAt(s, kPlayLabel), w.play) << w.label;
    // No language has been chosen yet at the first dump, so there is no stored key to compare.
    if (std::string(w.label) != "english") {
      EXPECT_EQ(s["prefs"]["Language"]["string"], w.locale) << w.label;
    }
  }
}

}  // namespace
