// A level played through the real binary: from the main menu into level selection and the
// level, the big monster killed, the win panel with its level-up and stars, back to the menu;
// a won level's advert; a death, the revive through the simulated rewarded video, a second
// death and try again with its advert; the death panels naming what landed the last hit; and a
// won level that stays frozen and unhurt until the win panel, through a pause, a resume and a
// trip to the background.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameRun.h"

using nlohmann::json;
using test_support::GameRun;

namespace {

// Finds the first dump with this label, so labels must be unique within a scenario. Null means
// that the dump was never reached. The pointer leads into `trace`, which is what lets `At` turn it
// into an index.
const json* State(const std::vector<json>& trace, const std::string& label) {
  return GameRun::First(trace, {{"ev", "state"}, {"label", label}});
}

// Takes a whole trace line, not the state document inside it, hence the extra "state" step. The
// result is null when no object has the path, and is valid as long as the trace is.
const json* Object(const json& state, const std::string& path) {
  for (const json& o : state["state"]["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

// An absent object counts as inactive, so a false result does not prove that the object exists.
bool Active(const json& state, const std::string& path) {
  const json* o = Object(state, path);
  return o && (*o)["activeInHierarchy"] == true;
}

// Where `line` (a pointer into `trace`) stands in it; past the end for null.
size_t At(const std::vector<json>& trace, const json* line) {
  // Subtracting the pointers is valid because a vector's elements are contiguous, and just for a
  // pointer into this same vector. A null turns into the size, which sorts after every real line.
  return line ? static_cast<size_t>(line - trace.data()) : trace.size();
}

// The first full-screen advert shown after `from`, as an index; past the end for none.
size_t AdvertAfter(const std::vector<json>& trace, size_t from) {
  for (size_t i = from; i < trace.size(); ++i) {
    const json& e = trace[i];
    // The order of the tests matters: `e` is const, and [] on a const document needs the key to be
    // present. "op" and "kind" are therefore read once the line is known to be an advert event.
    if (e["ev"] == "ad" && e["op"] == "show" &&
        (e["kind"] == "interstitial" || e["kind"] == "video"))
      return i;
  }
  // The size stands for no advert, so a check that the advert came before some dump fails by
  // itself when none was shown.
  return trace.size();
}

// From the start with the consent answered, so the ad manager exists, into the first level;
// `steps` follow.
json FromTheStartIntoTheFirstLevel(const json& steps) {
  // Builds a complete scenario, prefs included, for a run that is given no --scene. The advert
  // length is set before the first click, so it already holds for any advert the caller's steps
  // lead to.
  const std::string menu = "MainMenu/Canvas/";
  json all = {{{"ads", {{"length", 1.0}}}},
              {{"frames", 3}},
              {{"click", menu + "Menu/PlayButton"}},
              {{"click", menu + "LevelSelectionPanel/PlayButton"}},
              {{"frames", 3}}};
  // The caller's steps are appended one by one, since pushing the array whole would nest it as a
  // single step.
  for (const json& step : steps) all.push_back(step);
  return {{"prefs", {{"isConsentYes", {{"int", 1}}}}}, {"steps", all}};
}

// A missing object and one without text both give an empty string, which cannot match the
// non-empty texts the tests expect.
std::string TextOf(const json& state, const std::string& path) {
  const json* o = Object(state, path);
  return o && o->contains("text") ? (*o)["text"].get<std::string>() : std::string();
}

// "the Hydra's bite" for the kind whose template the enemy at `path` was built from.
std::string Cause(const std::string& path, const std::string& attack) {
  // The expected words come from the game's own content file, so renaming an enemy or an attack
  // there does not break the test.
  std::ifstream in(std::string(ARENA_CONTENT_DIR) + "/enemies.json");
  const json doc = json::parse(in);
  for (const json& k : doc["enemies"]) {
    const std::string name = k["name"];
    // The name decides which naming rule applies: with "Rex" in it the kind is a small one and its
    // name is used unchanged, otherwise the first letter is raised, so a kind named "hydra" is
    // looked for as "Hydra".
    const bool small = name.find("Rex") != std::string::npos;
    // Big monsters are named after their kind ("Hydra1"), small ones after theirs.
    const std::string stem =
        small ? name : std::string(1, static_cast<char>(std::toupper(name[0]))) + name.substr(1);
    // The slash ties the match to the start of a path segment, and the rest of the segment is
    // free: "/Hydra" is found in "GamePlay/Enemies/Hydra1". A kind that fits but lacks the attack
    // does not end the search.
    if (path.find("/" + stem) == std::string::npos) continue;
    for (const json& a : k["attacks"])
      if (a["state"] == attack)
        return k["title"].get<std::string>() + "'s " + a["title"].get<std::string>();
  }
  // The caller looks for this mark, so a failed lookup is reported as such and not as a wrong text
  // on the panel.
  return "?";
}

// Follows one win through a series of dumps: two hits of 150 kill the hydra, the panel is still
// hidden two frames later and is up after a further 4.1 seconds, and 9 seconds more leave time for
// the level-up before the menu button is clicked.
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
  // The count is the pool size of the last listed object that has a pool, not a sum over several.
  int small = 0;
  for (const json& o : (*start)["state"]["objects"])
    if (o.contains("pool")) small = static_cast<int>(o["pool"].size());
  EXPECT_GE(small, 6);

  const json* hurt = State(trace, "hurt");
  // The first hit of 150 leaves the bar at half, so full health is 300 and the second hit of 150
  // is exactly enough to kill.
  EXPECT_FLOAT_EQ((*Object(*hurt, "GamePlay/Enemies/Hydra1/HPbar/HP"))["fill"], 0.5f);

  const json* levelledFirst = State(trace, "levelled");
  ASSERT_NE(levelledFirst, nullptr);
  // Both texts come from the same dump, so a difference cannot be put down to timing.
  const json* hud = Object(*levelledFirst, "GamePlay/PlayCanvas/PlayerLevelBadge/PlayerLevel");
  const json* shown =
      Object(*levelledFirst, "GamePlay/LevelCanvas/LevelWinPannel/Window/Experience/LevelText");
  ASSERT_TRUE(hud && shown);
  EXPECT_EQ((*hud)["text"], (*shown)["text"]) << "the HUD kept the old level behind the win panel";

  // The win is already recorded here although the panel has yet to appear; the delay between the
  // two is what the "killed" and "won" dumps show.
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
  // A lower bound, so the check does not depend on exactly how much experience the hydra gives.
  EXPECT_GE((*levelled)["state"]["prefs"]["Playerlvl"]["int"].get<int>(), 1);
  EXPECT_NE((*Object(*levelled, win + "/Window/Experience/LevelText"))["text"], "01");

  const json* back = State(trace, "menu");
  EXPECT_EQ((*back)["state"]["scene"]["name"], "MainMenu");
}

// The win panel asks for a full-screen advert two seconds after it shows.
TEST(LevelScenario, AWonLevelShowsAnAdvertTwoSecondsAfterTheWinPanel) {
  // The dumps bracket the moment the advert is due. Counted from the second hit, "won" falls at
  // 4.1 seconds, "before" at 5.9 and "after" at 6.3, so the advert has a window of 0.4 seconds.
  // Changing one wait shifts the dumps behind it.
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
  // Stops before trace[won] could be read past the end, which is the index `At` gives for a
  // missing dump.
  ASSERT_LT(won, trace.size());
  EXPECT_TRUE(Active(trace[won], "GamePlay/LevelCanvas/LevelWinPannel"));
  // The search starts at the win, so an advert shown earlier in the run cannot stand in for this
  // one.
  const size_t advert = AdvertAfter(trace, won);
  EXPECT_GT(advert, At(trace, State(trace, "before"))) << "not before two seconds";
  EXPECT_LT(advert, At(trace, State(trace, "after"))) << "the win asks for an advert";
}

// Kills the player twice in one run: the first revive offer is accepted and the second declined,
// which leads to the game-over panel and its try again button.
TEST(LevelScenario, DeathReviveAndDeathAgainWithTryAgain) {
  GameRun run("level-death");
  const std::string combat = "GamePlay/CombatCanvas/WatchVideoPannel/Window/";
  // The same step serves both deaths. Its damage is far beyond the player's health, so one call is
  // enough.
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
  // Taken 2.0 seconds after the offer is accepted, which has to cover the video as well as the
  // revive, so a longer advert length would need a longer wait here.
  const json* revived = State(trace, "revived");
  EXPECT_FALSE(Active(*revived, "GamePlay/CombatCanvas/WatchVideoPannel"));
  EXPECT_EQ((*revived)["state"]["statics"]["attacks.instance.isAlive"], true);
  EXPECT_TRUE(Active(*State(trace, "over"), "GamePlay/LevelCanvas/LevelOverPannel"));
  const json* again = State(trace, "again");
  // Searching from the "over" dump leaves out the revive's own video. The advert must then stand
  // before "again", the dump made three frames after the click.
  EXPECT_LT(AdvertAfter(trace, At(trace, State(trace, "over"))), At(trace, again))
      << "try again asks for a full-screen advert";
  EXPECT_EQ((*again)["state"]["scene"]["name"], "GamePlay");
  EXPECT_FALSE(Active(*again, "GamePlay/LevelCanvas/LevelOverPannel"));
  // The reloaded scene's HUD hangs on its own canvas, not on the copy the reload replaced.
  EXPECT_TRUE(Active(*again, "GamePlay/PlayCanvas/PlayerHealth/GreenBar"));
  EXPECT_TRUE(Active(*again, "GamePlay/Enemies/Hydra1"));
  int loads = 0;
  for (const json& line : trace) loads += line["ev"] == "scene" && line["name"] == "GamePlay";
  // One load comes from the menu and one from try again, so a revive that reloaded the scene would
  // make it three.
  EXPECT_EQ(loads, 2);
}

// Leaves the final blow to a real enemy, works out the sentence from that hit's trace line, and
// expects it word for word on the revive offer and on the game-over panel.
TEST(LevelScenario, TheDeathPanelsNameTheEnemyAndAttackOfTheLastHit) {
  GameRun run("death-cause");
  const std::string offer = "GamePlay/CombatCanvas/WatchVideoPannel";
  const std::string over = "GamePlay/LevelCanvas/LevelOverPannel";
  // One health point left, then the level's enemies finish the job.
  const json scenario = {
      {"steps",
       {{{"frames", 3}},
        {{"call", {{"path", "GamePlay/Player"}, {"op", "DamagePlayer"}, {"args", {349}}}}},
        {{"wait", 20}},
        {{"dump", "offer"}},
        {{"click", offer + "/Window/watchvidoeNo"}},
        {{"frames", 2}},
        {{"dump", "over"}}}}};
  ASSERT_EQ(run.Run({"--scene", "GamePlay", "--scenario", run.WriteScenario(scenario).string(),
                     "--trace", run.tracePath().string()}),
            0)
      << run.err();
  const auto trace = run.Trace();
  if (const json* f = GameRun::First(trace, {{"ev", "step_failed"}})) FAIL() << f->dump();
  // With one point of health left, the first enemy hit is also the one that kills, so the first
  // such line names the killer.
  const json* killer = GameRun::First(trace, {{"ev", "player_hit"}});
  ASSERT_NE(killer, nullptr) << "an enemy landed the last hit";
  const std::string expected = "Killed by " + Cause((*killer)["path"], (*killer)["attack"]);
  // Checks the expectation itself before it is compared with the panels.
  EXPECT_EQ(expected.find('?'), std::string::npos) << expected;

  const json* shown = State(trace, "offer");
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE((*Object(*shown, offer))["activeInHierarchy"].get<bool>()) << "the revive offer";
  EXPECT_EQ(TextOf(*shown, offer + "/Window/Cause"), expected);
  const json* ended = State(trace, "over");
  ASSERT_NE(ended, nullptr);
  EXPECT_TRUE((*Object(*ended, over))["activeInHierarchy"].get<bool>());
  EXPECT_EQ(TextOf(*ended, over + "/Window/Text"), expected);
}

// Tries what could wake a won level before its panel comes: a pause and resume, a trip to the
// background followed by a second resume, then attack and move input together. The dumps between
// these steps show where the freeze would have been lost.
TEST(LevelScenario, AWonLevelStaysFrozenAndUnhurtThroughPauseResumeAndFocus) {
  GameRun run("won-freeze");
  const std::string ui = "GamePlay/GamePlayUi";
  const std::string win = "GamePlay/LevelCanvas/LevelWinPannel";
  // Builds a call step with an explicitly empty argument array.
  const auto call = [](const std::string& path, const std::string& op) {
    return json{{"call", {{"path", path}, {"op", op}, {"args", json::array()}}}};
  };
  const json scenario = {{"steps",
                          {{{"frames", 3}},
                           // Long enough for the small enemies to close in and bite.
                           {{"wait", 8}},
                           {{"hit", {{"path", "GamePlay/Enemies/Hydra1"}, {"amount", 100000}}}},
                           {{"dump", "killed"}},
                           {{"frames", 2}},
                           call(ui, "GamePause"),
                           {{"frames", 10}},
                           call(ui, "Resume"),
                           {{"frames", 10}},
                           {{"dump", "resumed"}},
                           {{"lifecycle", "background"}},
                           {{"frames", 10}},
                           {{"lifecycle", "foreground"}},
                           call(ui, "Resume"),
                           {{"input", {{"meleattack", true}, {"move", {0, 1}}}}},
                           {{"frames", 2}},
                           {{"dump", "pressed"}},
                           {{"wait", 3.5}},
                           {{"dump", "won"}}}}};
  ASSERT_EQ(run.Run({"--scene", "GamePlay", "--scenario", run.WriteScenario(scenario).string(),
                     "--trace", run.tracePath().string()}),
            0)
      << run.err();
  const auto trace = run.Trace();
  if (const json* f = GameRun::First(trace, {{"ev", "step_failed"}})) FAIL() << f->dump();
  const json* killed = State(trace, "killed");
  ASSERT_NE(killed, nullptr);
  // Bites before the kill are expected, so this time divides the hits that are allowed from those
  // that are not.
  const double killedAt = (*killed)["t"];
  ASSERT_NE(GameRun::First(trace, {{"ev", "player_hit"}}), nullptr)
      << "the enemies reached the player before the kill, so a hit could land after it";
  // A win leaves this flag false just as a death would, and neither resume may set it back:
  // "resumed" follows the first one, "pressed" the second, and "won" shows that it held until the
  // panel.
  for (const char* label : {"resumed", "pressed", "won"}) {
    const json* s = State(trace, label);
    ASSERT_NE(s, nullptr) << label;
    EXPECT_EQ((*s)["state"]["statics"]["attacks.instance.isAlive"], false) << label;
  }
  const json* won = State(trace, "won");
  EXPECT_TRUE((*Object(*won, win))["activeInHierarchy"].get<bool>()) << "the win panel came";
  for (const json& e : trace) {
    // Lines with the very time of the dump are skipped too, since they may belong to the moment of
    // the kill itself.
    if (e["t"].get<double>() <= killedAt) continue;
    EXPECT_NE(e["ev"], "player_hit") << "a hit landed on a won player: " << e.dump();
    // The text is read on log lines alone, as other events need not carry that key.
    if (e["ev"] == "log") {
      EXPECT_NE(e["text"], "mele") << "a won player started an attack";
    }
  }
  // The loop over the labels has already asserted that both dumps exist, so they can be
  // dereferenced here; it has to stay ahead of these lines.
  const json* pressed = State(trace, "pressed");
  const json* player = Object(*pressed, "GamePlay/Player");
  const json* before = Object(*State(trace, "resumed"), "GamePlay/Player");
  ASSERT_TRUE(player && before);
  // The positions are compared exactly, with no tolerance. Between the two dumps lie the
  // background trip, the second resume and two frames of move input, and none of them may shift
  // the player at all.
  EXPECT_EQ((*player)["position"], (*before)["position"]) << "a won player does not walk";
}

}  // namespace
