// The layout editor opened and closed every way a player can, through the real binary: the
// touch controls must be back on the screen afterwards, and the pause panel must give way to
// the editor while it shows and come back when it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameRun.h"

using nlohmann::json;
using test_support::GameRun;

namespace {

const std::string kControls = "GamePlay/PlayCanvas/Controls";
const std::string kPause = "GamePlay/LevelCanvas/PausePanel";
const std::string kEditor = "GamePlay/CustomizeCanvas";

bool Shown(const std::vector<json>& trace, const std::string& label, const std::string& path) {
  const json* state = GameRun::First(trace, {{"ev", "state"}, {"label", label}});
  if (!state) return false;
  for (const json& o : (*state)["state"]["objects"])
    if (o["path"] == path) return o["activeInHierarchy"] == true;
  return false;
}

struct Path {
  const char* name;
  bool fromPause;     // opened by the pause panel's CONTROLS, else by the HUD's LAYOUT
  const char* close;  // the toolbar button that closes the editor
};

TEST(LayoutEditorScenario, TheControlsComeBackHoweverTheEditorWasOpenedAndClosed) {
  for (const Path& p :
       {Path{"pause-exit", true, "ExitButton"}, Path{"pause-save", true, "SaveButton"},
        Path{"layout-exit", false, "ExitButton"}, Path{"layout-save", false, "SaveButton"}}) {
    SCOPED_TRACE(p.name);
    GameRun run(p.name);
    json steps = json::array({{{"frames", 3}}});
    if (p.fromPause) {
      steps.push_back({{"click", "GamePlay/PlayCanvas/PauseButton"}});
      steps.push_back({{"click", kPause + "/Window/ControlsButton"}});
    } else {
      steps.push_back({{"click", "GamePlay/PlayCanvas/CustomizeButton"}});
    }
    steps.push_back({{"frames", 2}});
    steps.push_back({{"dump", "editing"}});
    steps.push_back({{"click", kEditor + "/Toolbar/" + p.close}});
    steps.push_back({{"frames", 2}});
    steps.push_back({{"dump", "closed"}});
    if (p.fromPause) {
      steps.push_back({{"click", kPause + "/Window/ResumeButton"}});
      steps.push_back({{"frames", 2}});
    }
    steps.push_back({{"dump", "playing"}});
    const json scenario = {{"prefs", {{"isConsentYes", {{"int", 1}}}}}, {"steps", steps}};
    ASSERT_EQ(run.Run({"--scene", "GamePlay", "--scenario", run.WriteScenario(scenario).string(),
                       "--trace", run.tracePath().string()}),
              0)
        << run.err();
    const auto trace = run.Trace();
    if (const json* f = GameRun::First(trace, {{"ev", "step_failed"}})) FAIL() << f->dump();

    EXPECT_TRUE(Shown(trace, "editing", kEditor));
    EXPECT_FALSE(Shown(trace, "editing", kControls));
    EXPECT_FALSE(Shown(trace, "editing", kPause)) << "the pause panel shows through the editor";
    EXPECT_FALSE(Shown(trace, "closed", kEditor));
    EXPECT_EQ(Shown(trace, "closed", kPause), p.fromPause) << "the pause panel did not come back";
    EXPECT_TRUE(Shown(trace, "playing", kControls)) << "no touch controls after the editor";
    EXPECT_TRUE(Shown(trace, "playing", "GamePlay/PlayCanvas/PauseButton"));
  }
}

}  // namespace
