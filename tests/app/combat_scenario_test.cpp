// The fight in the real game binary, headless: an enemy of the test template hunts the player,
// hurts them and dies to their punches; a death offers the revive six seconds later, the
// simulated rewarded video revives the player, and declining shows the level-over panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameRun.h"

using nlohmann::json;

namespace {

constexpr double kFrame = 1.0 / 60;
const char* const kOffer = "GamePlay/CombatCanvas/WatchVideoPannel";
const char* const kLevelOver = "GamePlay/LevelCanvas/LevelOverPannel";
const char* const kControls = "GamePlay/PlayCanvas/Controls";
const char* const kGreen = "GamePlay/PlayCanvas/PlayerHealth/GreenBar";
const char* const kRed = "GamePlay/PlayCanvas/PlayerHealth/RedBar";

class CombatScenario : public ::testing::Test {
 protected:
  int Run(const json& scenario, std::vector<std::string> args = {}) {
    args.insert(args.end(),
                {"--content", StandInContent().string(), "--scenario",
                 run_.WriteScenario(scenario).string(), "--trace", run_.tracePath().string()});
    const int status = run_.Run(args);
    trace_ = run_.Trace();
    return status;
  }
  // The shipped content with the two stand-in enemies this fight is measured against, in front
  // of a player who starts at the origin facing +z; the level's own monsters start in a far
  // corner, out of sight, so only the stand-ins take part.
  std::filesystem::path StandInContent() const {
    const auto dir = run_.dir() / "content";
    if (std::filesystem::exists(dir)) return dir;
    std::filesystem::copy(ARENA_CONTENT_DIR, dir, std::filesystem::copy_options::recursive);
    json combat;
    std::ifstream(dir / "combat.json") >> combat;
    combat["testEnemy"]["positions"] =
        json::array({json::array({0, 0, 14}), json::array({-9, 0, 20})});
    std::ofstream(dir / "combat.json") << combat.dump();
    json arena;
    std::ifstream(dir / "arena.json") >> arena;
    arena["startGroups"] = json::array(
        {{{"player", {0, 0}}, {"yaw", 0}, {"enemies", json::array({json::array({45, 45})})}}});
    json corner = json::array();
    for (int i = 0; i < 12; ++i)
      corner.push_back(json::array({-48 + (i % 4) * 2, -48 + (i / 4) * 2}));
    arena["spawnPoints"] = corner;
    std::ofstream(dir / "arena.json") << arena.dump();
    return dir;
  }
  // The state document of the dump step with this label.
  const json& State(const std::string& label) const {
    for (const json& line : trace_)
      if (line["ev"] == "state" && line["label"] == label) return line["state"];
    static const json none;
    return none;
  }
  static json Object(const json& state, const std::string& path) {
    if (!state.contains("objects")) return json();
    for (const json& o : state["objects"])
      if (o["path"] == path) return o;
    return json();
  }
  const json* First(const json& match) const { return test_support::GameRun::First(trace_, match); }
  std::vector<json> All(const json& match) const {
    std::vector<json> out;
    for (const json& line : trace_) {
      bool all = true;
      for (const auto& [k, v] : match.items()) all = all && line.contains(k) && line[k] == v;
      if (all) out.push_back(line);
    }
    return out;
  }
  // The time at which scenario step `index` began.
  double StepTime(int index) const {
    const json* step = First({{"ev", "step"}, {"index", index}});
    return step ? (*step)["t"].get<double>() : -1.0;
  }

  test_support::GameRun run_{"combat"};
  std::vector<json> trace_;
};

// Steps that load the gameplay scene through the main menu, so the ad manager of the splash
// scene is there for the revive.
json ThroughTheMenu() {
  return json::array({{{"frames", 10}},
                      {{"click", "MainMenu/Canvas/Menu/ContinueButton"}},
                      {{"wait", 2.0}},
                      // Only the death matters here: the enemies stay out of it.
                      {{"activate", {{"path", "GamePlay/TestEnemy"}, {"value", false}}}},
                      {{"activate", {{"path", "GamePlay/TestEnemy[1]"}, {"value", false}}}}});
}

const json kConsent = {{"isConsentYes", {{"int", 1}}}};

TEST_F(CombatScenario, AnEnemyHuntsAndHurtsThePlayerAndDiesToThePunches) {
  json steps =
      json::array({{{"frames", 10}}, {{"dump", "start"}}, {{"wait", 5.0}}, {{"dump", "hunted"}}});
  // Punches enough for both enemies: each hit's hit-stop holds the fighters a moment, so which
  // enemy a punch finds depends on more than its timing.
  for (int i = 0; i < 12; ++i) {
    steps.push_back({{"input", {{"meleattack", true}}}});
    steps.push_back({{"wait", 1.0}});
  }
  steps.push_back({{"dump", "fought"}});
  // The hit step deals with the second one as a hit volume would.
  steps.push_back({{"hit", {{"path", "GamePlay/TestEnemy[1]"}, {"amount", 1000}}}});
  steps.push_back({{"dump", "end"}});
  ASSERT_EQ(Run({{"prefs", kConsent}, {"steps", steps}}, {"--scene", "GamePlay"}), 0) << run_.err();

  const json start = Object(State("start"), "GamePlay/TestEnemy");
  ASSERT_TRUE(start.contains("ai")) << "the test enemy is driven by the NPC AI";
  EXPECT_FLOAT_EQ(start["ai"]["health"].get<float>(), 60.0f);

  // It came for the player and hit them: the hurt effect ran and the green bar fell.
  const json hunted = Object(State("hunted"), "GamePlay/TestEnemy");
  EXPECT_NE(hunted["ai"]["state"], "idle");
  EXPECT_LT(hunted["position"][2].get<float>(), 4.0f) << "it walked up to the player";
  EXPECT_NE(First({{"ev", "sound"}, {"clip", "PalyerHit"}}), nullptr);
  EXPECT_LT(Object(State("hunted"), kGreen)["fill"].get<float>(), 1.0f);
  EXPECT_TRUE(State("hunted")["statics"]["attacks.instance.isAlive"].get<bool>());

  // The punches killed it.
  EXPECT_GE(All({{"ev", "log"}, {"text", "punch call dam"}}).size(), 8u);
  const json fought = Object(State("fought"), "GamePlay/TestEnemy");
  EXPECT_TRUE(fought["ai"]["dead"].get<bool>());
  EXPECT_EQ(fought["ai"]["state"], "dead");
  EXPECT_FALSE(Object(State("fought"), "GamePlay/TestEnemy/HealthBar")["active"].get<bool>());
  EXPECT_LT(Object(State("fought"), kGreen)["fill"].get<float>(),
            Object(State("hunted"), kGreen)["fill"].get<float>())
      << "the fight went on hurting the player";

  const json end = Object(State("end"), "GamePlay/TestEnemy[1]");
  EXPECT_TRUE(end["ai"]["dead"].get<bool>());
  EXPECT_FLOAT_EQ(State("end")["statics"]["NpcAi.publishedHealth"].get<float>(),
                  end["ai"]["health"].get<float>());
}

TEST_F(CombatScenario, ADeathOffersTheReviveAndTheRewardedVideoRevivesThePlayer) {
  json steps = ThroughTheMenu();
  // Die in the middle of a beam: the cut-short attack must not go on firing.
  steps.push_back({{"input", {{"laserattack", true}}}});
  steps.push_back({{"wait", 0.7}});
  const int deathStep = static_cast<int>(steps.size());
  steps.push_back(
      {{"call", {{"path", "GamePlay/Player"}, {"op", "DamagePlayer"}, {"args", {1000}}}}});
  steps.push_back({{"wait", 3.0}});
  steps.push_back({{"dump", "dead"}});
  steps.push_back({{"wait", 3.5}});
  steps.push_back({{"click", std::string(kOffer) + "/Window/watchvideoYes"}});
  steps.push_back({{"wait", 2.0}});
  steps.push_back({{"dump", "watching"}});
  steps.push_back({{"wait", 5.0}});
  steps.push_back({{"dump", "revived"}});
  ASSERT_EQ(Run({{"prefs", kConsent}, {"steps", steps}}), 0) << run_.err();
  ASSERT_NE(First({{"ev", "log"}, {"text", "laser"}}), nullptr) << "the beam started";

  // Dying: the death clip stops the music and plays the death sound; the beam is off.
  const json dead = State("dead");
  EXPECT_FALSE(dead["statics"]["attacks.instance.isAlive"].get<bool>());
  EXPECT_FALSE(Object(dead, kControls)["active"].get<bool>());
  EXPECT_NE(First({{"ev", "sound"}, {"op", "stop"}, {"clip", "GamePlayClip"}}), nullptr);
  EXPECT_NE(First({{"ev", "sound"}, {"clip", "PlayerDie"}}), nullptr);
  EXPECT_FALSE(Object(dead, "GamePlay/Player/Model/Head/Mouth/FireBeam")["active"].get<bool>());
  EXPECT_FALSE(Object(dead, "GamePlay/Player/laserBox")["enabled"]["BoxCollider"].get<bool>());

  // The offer six seconds after the death, with its sound.
  const json* offer = First({{"ev", "active"}, {"path", kOffer}, {"value", true}});
  ASSERT_NE(offer, nullptr);
  EXPECT_NEAR((*offer)["t"].get<double>() - StepTime(deathStep), 6.0, 1.5 * kFrame);
  EXPECT_NE(First({{"ev", "sound"}, {"clip", "BackButtonClip"}, {"f", (*offer)["f"]}}), nullptr);

  // The video runs with the offer still up; nothing is revived before its reward.
  EXPECT_NE(First({{"ev", "ad"}, {"kind", "rewarded"}, {"op", "show"}}), nullptr);
  EXPECT_TRUE(Object(State("watching"), kOffer)["active"].get<bool>());
  EXPECT_FALSE(State("watching")["statics"]["attacks.instance.isAlive"].get<bool>());

  // The reward's frame revives, as the revive lists it.
  const json* reward = First({{"ev", "ad"}, {"op", "reward"}});
  ASSERT_NE(reward, nullptr);
  const json f = (*reward)["f"];
  const std::vector<json> player = All({{"ev", "active"}, {"path", "GamePlay/Player"}, {"f", f}});
  ASSERT_EQ(player.size(), 2u) << "switched off and on again";
  EXPECT_FALSE(player[0]["value"].get<bool>());
  EXPECT_TRUE(player[1]["value"].get<bool>());
  EXPECT_NE(First({{"ev", "active"}, {"path", kControls}, {"value", true}, {"f", f}}), nullptr);
  EXPECT_NE(First({{"ev", "active"}, {"path", kOffer}, {"value", false}, {"f", f}}), nullptr);
  EXPECT_NE(First({{"ev", "sound"}, {"op", "play"}, {"clip", "GamePlayClip"}, {"f", f}}), nullptr);
  EXPECT_NE(First({{"ev", "time_scale"}, {"value", 1.0}, {"f", f}}), nullptr);

  const json revived = State("revived");
  EXPECT_TRUE(revived["statics"]["attacks.instance.isAlive"].get<bool>());
  EXPECT_TRUE(Object(revived, kControls)["active"].get<bool>());
  EXPECT_FALSE(Object(revived, kOffer)["active"].get<bool>());
  EXPECT_FALSE(Object(revived, kLevelOver)["active"].get<bool>());
  EXPECT_FLOAT_EQ(Object(revived, kGreen)["fill"].get<float>(), 1.0f);
  EXPECT_FLOAT_EQ(Object(revived, kRed)["fill"].get<float>(), 1.0f);
  EXPECT_FLOAT_EQ(revived["time_scale"].get<float>(), 1.0f);
}

TEST_F(CombatScenario, DecliningOrAcceptingWithoutAnAdManagerEndsTheLevel) {
  const struct {
    const char* name;
    bool throughMenu;    // else the gameplay scene starts on its own, without the ad manager
    const char* button;  // pressed on the offer
  } cases[] = {{"decline", true, "watchvidoeNo"}, {"accept without ads", false, "watchvideoYes"}};
  for (const auto& c : cases) {
    json steps = c.throughMenu ? ThroughTheMenu() : json::array({{{"frames", 10}}});
    steps.push_back(
        {{"call", {{"path", "GamePlay/Player"}, {"op", "DamagePlayer"}, {"args", {1000}}}}});
    steps.push_back({{"wait", 6.5}});
    const int click = static_cast<int>(steps.size());
    steps.push_back({{"click", std::string(kOffer) + "/Window/" + c.button}});
    steps.push_back({{"dump", "over"}});
    std::vector<std::string> args;
    if (!c.throughMenu) args = {"--scene", "GamePlay"};
    ASSERT_EQ(Run({{"prefs", kConsent}, {"steps", steps}}, args), 0) << c.name << run_.err();

    const json over = State("over");
    EXPECT_FALSE(Object(over, kOffer)["active"].get<bool>()) << c.name;
    EXPECT_TRUE(Object(over, kLevelOver)["active"].get<bool>()) << c.name;
    EXPECT_FALSE(over["statics"]["attacks.instance.isAlive"].get<bool>()) << c.name;
    const json* shown = First({{"ev", "active"}, {"path", kLevelOver}, {"value", true}});
    ASSERT_NE(shown, nullptr) << c.name;
    EXPECT_GE((*shown)["t"].get<double>(), StepTime(click)) << c.name;
    const std::vector<json> music = All({{"ev", "sound"}, {"clip", "LevelOverMusic"}});
    ASSERT_EQ(music.size(), 1u) << c.name;
    EXPECT_EQ(music[0]["op"], "one_shot") << c.name;
    EXPECT_EQ(music[0]["f"], (*shown)["f"]) << c.name;
    EXPECT_EQ(First({{"ev", "ad"}, {"kind", "rewarded"}, {"op", "show"}}), nullptr) << c.name;
  }
}

}  // namespace
