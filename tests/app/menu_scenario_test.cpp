// The main menu driven through the real binary by clicks only: into level selection, pick a
// level, back, then the settings; the trace and the final state show what the player saw.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameRun.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Plays one scenario and checks it from two sources: the trace, read into memory line by line, and
// a state document written to a file of its own. The trace shows what happened on the way,
// including the state dumped right after the pick, while the other document shows how the settings
// look at the end. The run must exit with 0 before either file is read.
TEST(MenuScenario, ClicksThroughLevelSelectionAndSettings) {
  test_support::GameRun run("menu");
  const fs::path& dir = run.dir();
  const std::string root = "MainMenu/Canvas/";
  const json scenario = {{"steps",
                          {{{"frames", 2}},
                           {{"click", root + "Menu/PlayButton"}},
                           {{"click", root + "LevelSelectionPanel/Levels/Level3"}},
                           {{"dump", "picked"}},
                           {{"click", root + "LevelSelectionPanel/BackButton"}},
                           {{"click", root + "Menu/SettingsButton"}},
                           {{"click", root + "SettingsPanel/Window/HighButton"}},
                           {{"frames", 2}},
                           {{"quit", true}}}}};
  const int status = run.Run(
      {"--scene", "MainMenu", "--scenario", run.WriteScenario(scenario, "s.json").string(),
       "--trace", (dir / "t.jsonl").string(), "--dump-state", (dir / "state.json").string()});
  ASSERT_EQ(status, 0) << run.err();

  std::vector<json> trace;
  std::ifstream in(dir / "t.jsonl");
  // Each line is a JSON document of its own; a blank or broken one makes parse throw, which fails
  // the test.
  for (std::string line; std::getline(in, line);) trace.push_back(json::parse(line));
  // Tells only whether some event matches, so the checks built on it say nothing about order.
  auto has = [&](auto pred) { return std::any_of(trace.begin(), trace.end(), pred); };
  EXPECT_FALSE(has([](const json& e) { return e["ev"] == "step_failed"; }));
  EXPECT_TRUE(has([](const json& e) { return e["ev"] == "sound" && e["clip"] == "MainMenuClip"; }));
  EXPECT_TRUE(has([](const json& e) {
    return e["ev"] == "active" && e["path"] == "MainMenu/Canvas/LevelSelectionPanel" &&
           e["value"] == false;
  })) << "back hid the panel";
  EXPECT_TRUE(
      has([](const json& e) { return e["ev"] == "sound" && e["clip"] == "BackButtonClip"; }));
  // The click on HighButton must both apply quality 2 and store it under the Quality key.
  EXPECT_TRUE(has([](const json& e) { return e["ev"] == "quality" && e["value"] == 2; }));
  EXPECT_TRUE(has(
      [](const json& e) { return e["ev"] == "pref" && e["key"] == "Quality" && e["value"] == 2; }));

  // At the pick: level 3 selected, its button large and its marker alone shown.
  auto picked =
      std::find_if(trace.begin(), trace.end(), [](const json& e) { return e["ev"] == "state"; });
  // The scenario holds a single dump step, so the first state event is the picked one; it must
  // exist before it is dereferenced.
  ASSERT_NE(picked, trace.end());
  const json& state = (*picked)["state"];
  EXPECT_EQ(state["statics"]["Constants.selectedLevel"], 3);
  // The check inside the loop names a marker shown on the wrong level; the count catches the case
  // where none is shown.
  int markers = 0;
  for (const json& o : state["objects"]) {
    const std::string path = o["path"];
    if (path == root + "LevelSelectionPanel/Levels/Level3") {
      EXPECT_FLOAT_EQ(o["scale"][0], 2.0f);
    }
    if (path == root + "LevelSelectionPanel/Levels/Level0") {
      EXPECT_FLOAT_EQ(o["scale"][0], 1.3f);
    }
    if (path.ends_with("/Marker") && o["active"] == true) {
      ++markers;
      EXPECT_EQ(path, root + "LevelSelectionPanel/Levels/Level3/Marker");
    }
  }
  EXPECT_EQ(markers, 1);

  json end;
  std::ifstream(dir / "state.json") >> end;
  for (const json& o : end["objects"]) {
    if (o["path"] == root + "SettingsPanel") {
      EXPECT_EQ(o["active"], true);
    }
    // Index 3 is the colour's alpha, so 1 means a fully opaque highlight.
    if (o["path"] == root + "SettingsPanel/Window/HighButton/Highlight") {
      EXPECT_FLOAT_EQ(o["color"][3], 1.0f);
    }
  }
}

}  // namespace
