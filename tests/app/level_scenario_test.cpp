// A level played through the real binary: from the main menu into level selection and the
// level, the big monster killed, the win panel with its level-up and stars, back to the menu;
// a won level's advert; and a death, the revive through the simulated rewarded video, a second
// death and try again with its advert.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameRun.h"

using nlohmann::json;
using test_support::GameRun;

namespace {

const json* State(const std::vector<json>& trace, const std::string& label) {
  return GameRun::First(trace, {{"ev", "state"}, {"label", label}});
}

const json* Object(const json& state, const std::string& path) {
  for (const json& o : state["state"]["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

bool Active(const json& state, const std::string& path) {
  const json* o = Object(state, path);
  return o && (*o)["activeInHierarchy"] == true;
}

// Where `line` (a pointer into `trace`) stands in it; past the end for null.
size_t At(const std::vector<json>& trace, const json* line) {
  return line ? static_cast<size_t>(line - trace.data()) : trace.size();
}

// The first full-screen advert shown after `from`, as an index; past the end for none.
size_t AdvertAfter(const std::vector<json>& trace, size_t from) {
  for (size_t i = from; i < trace.size(); ++i) {
    const json& e = trace[i];
    if (e["ev"] == "ad" && e["op"] == "show" &&
        (e["kind"] == "interstitial" || e["kind"] == "video"))
      return i;
  }
  return trace.size();
}

// From the start with the consent answered, so the ad manager exists, into the first level;
// `steps` follow.
json FromTheStartIntoTheFirstLevel(const json& steps) {
  const std::string menu = "MainMenu/Canvas/";
  json all = {{{"ads", {{"length", 1.0}}}},
              {{"frames", 3}},
              {{"click", menu + "Menu/PlayButton"}},
              {{"click", menu + "LevelSelectionPanel/PlayButton"}},
              {{"frames", 3}}};
  for (const json& step : steps) all.push_back(step);
  return {{"prefs", {{"isConsentYes", {{"int", 1}}}}}, {"steps", all}};
}

TEST(LevelScenario, MenuToAWonLevelWithALevelUpAndBack) {
  GameRun run("level-win");
  const std::string menu = "MainMenu/Canvas/";
  const std::string win = "GamePlay/LevelCanvas/LevelWinPannel";
  const json scenario = {{"prefs", {{"PlayerXp", {{"float", 30}}}}},
                         {"steps",
                          {{{"frames", 2}},
                           {{"click", menu + "Menu/PlayButton"}},
                           {{"click", menu + "LevelSelectionPanel/Levels/Level0"}},
                           {{"click", menu + "LevelSelectionPanel/PlayButton"}},
                           {{"frames", 3}},
                           {{"dump", "start"}},
                           {{"hit", {{"path", "GamePlay/Enemies/Hydra1"}, {"amount", 150}}}},
                           {{"dump", "hurt"}},
                           {{"hit", {{"path", "GamePlay/Enemies/Hydra1"}, {"amount", 150}}}},
                           {{"frames", 2}},
                           {{"dump", "killed"}},
                           {{"wait", 4.1}},
                           {{"dump", "won"}},
                           {{"wait", 9}},
                           {{"dump", "levelled"}},
                           {{"click", win + "/Window/MainMenuButton"}},
                           {{"frames", 3}},
                           {{"dump", "menu"}}}}};
  ASSERT_EQ(run.Run({"--scene", "MainMenu", "--scenario", run.WriteScenario(scenario).string(),
                     "--trace", run.tracePath().string()}),
            0)
      << run.err();
  const auto trace = run.Trace();
  if (const json* f = GameRun::First(trace, {{"ev", "step_failed"}})) FAIL() << f->dump();

  const json* start = State(trace, "start");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ((*start)["state"]["scene"]["name"], "GamePlay");
  EXPECT_TRUE(Active(*start, "GamePlay/Enemies/Hydra1"));
  EXPECT_FALSE(Active(*start, "GamePlay/Enemies/Dragon1"));
  int small = 0;
  for (const json& o : (*start)["state"]["objects"])
    if (o.contains("pool")) small = static_cast<int>(o["pool"].size());
  EXPECT_GE(small, 6);

  const json* hurt = State(trace, "hurt");
  EXPECT_FLOAT_EQ((*Object(*hurt, "GamePlay/Enemies/Hydra1/HPbar/HP"))["fill"], 0.5f);

  const json* killed = State(trace, "killed");
  EXPECT_EQ((*killed)["state"]["statics"]["GameplayManager.WinCondition"], 1);
  EXPECT_FALSE(Active(*killed, win));

  const json* won = State(trace, "won");
  ASSERT_NE(won, nullptr);
  EXPECT_TRUE(Active(*won, win));
  EXPECT_TRUE(Active(*won, win + "/Window/NextLevelButton"));
  EXPECT_NE(GameRun::First(trace, {{"ev", "sound"}, {"clip", "LevelWinMusic"}}), nullptr);
  EXPECT_NE(GameRun::First(trace, {{"ev", "pref"}, {"key", "star0"}}), nullptr);

  // 30 + the hydra's experience covers the first two targets.
  const json* levelled = State(trace, "levelled");
  EXPECT_GE((*levelled)["state"]["prefs"]["Playerlvl"]["int"].get<int>(), 1);
  EXPECT_NE((*Object(*levelled, win + "/Window/Experience/LevelText"))["text"], "01");

  const json* back = State(trace, "menu");
  EXPECT_EQ((*back)["state"]["scene"]["name"], "MainMenu");
}

// The win panel asks for a full-screen advert two seconds after it shows.
TEST(LevelScenario, AWonLevelShowsAnAdvertTwoSecondsAfterTheWinPanel) {
  GameRun run("level-win-ad");
  const json hit = {{"hit", {{"path", "GamePlay/Enemies/Hydra1"}, {"amount", 150}}}};
  const json scenario = FromTheStartIntoTheFirstLevel({hit,
                                                       hit,
                                                       {{"wait", 4.1}},
                                                       {{"dump", "won"}},
                                                       {{"wait", 1.8}},
                                                       {{"dump", "before"}},
                                                       {{"wait", 0.4}},
                                                       {{"dump", "after"}}});
  ASSERT_EQ(run.Run({"--scenario", run.WriteScenario(scenario).string(), "--trace",
                     run.tracePath().string()}),
            0)
      << run.err();
  const auto trace = run.Trace();
  if (const json* f = GameRun::First(trace, {{"ev", "step_failed"}})) FAIL() << f->dump();
  const size_t won = At(trace, State(trace, "won"));
  ASSERT_LT(won, trace.size());
  EXPECT_TRUE(Active(trace[won], "GamePlay/LevelCanvas/LevelWinPannel"));
  const size_t advert = AdvertAfter(trace, won);
  EXPECT_GT(advert, At(trace, State(trace, "before"))) << "not before two seconds";
  EXPECT_LT(advert, At(trace, State(trace, "after"))) << "the win asks for an advert";
}

TEST(LevelScenario, DeathReviveAndDeathAgainWithTryAgain) {
  GameRun run("level-death");
  const std::string combat = "GamePlay/CombatCanvas/WatchVideoPannel/Window/";
  const json kill = {
      {"call", {{"path", "GamePlay/Player"}, {"op", "DamagePlayer"}, {"args", {100000}}}}};
  // From the start, so the ad manager that plays the revive video exists.
  const json scenario = FromTheStartIntoTheFirstLevel(
      {kill,
       {{"wait", 6.2}},
       {{"dump", "offer"}},
       {{"click", combat + "watchvideoYes"}},
       {{"wait", 2.0}},
       {{"dump", "revived"}},
       kill,
       {{"wait", 6.2}},
       {{"click", combat + "watchvidoeNo"}},
       {{"frames", 2}},
       {{"dump", "over"}},
       {{"click", "GamePlay/LevelCanvas/LevelOverPannel/Window/TryAgainButton"}},
       {{"frames", 3}},
       {{"dump", "again"}}});
  ASSERT_EQ(run.Run({"--scenario", run.WriteScenario(scenario).string(), "--trace",
                     run.tracePath().string()}),
            0)
      << run.err();
  const auto trace = run.Trace();
  if (const json* f = GameRun::First(trace, {{"ev", "step_failed"}})) FAIL() << f->dump();
  EXPECT_TRUE(Active(*State(trace, "offer"), "GamePlay/CombatCanvas/WatchVideoPannel"));
  const json* revived = State(trace, "revived");
  EXPECT_FALSE(Active(*revived, "GamePlay/CombatCanvas/WatchVideoPannel"));
  EXPECT_EQ((*revived)["state"]["statics"]["attacks.instance.isAlive"], true);
  EXPECT_TRUE(Active(*State(trace, "over"), "GamePlay/LevelCanvas/LevelOverPannel"));
  const json* again = State(trace, "again");
  EXPECT_LT(AdvertAfter(trace, At(trace, State(trace, "over"))), At(trace, again))
      << "try again asks for a full-screen advert";
  EXPECT_EQ((*again)["state"]["scene"]["name"], "GamePlay");
  EXPECT_FALSE(Active(*again, "GamePlay/LevelCanvas/LevelOverPannel"));
  // The reloaded scene's HUD hangs on its own canvas, not on the copy the reload replaced.
  EXPECT_TRUE(Active(*again, "GamePlay/PlayCanvas/PlayerHealth/GreenBar"));
  EXPECT_TRUE(Active(*again, "GamePlay/Enemies/Hydra1"));
  int loads = 0;
  for (const json& line : trace) loads += line["ev"] == "scene" && line["name"] == "GamePlay";
  EXPECT_EQ(loads, 2);
}

}  // namespace
