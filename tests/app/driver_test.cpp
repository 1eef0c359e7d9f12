// The automation contract end to end: the real game binary run headless with scenarios, its
// exit statuses, trace and state document; and the scenario checker on malformed input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Scenario.h"
#include "support/GameRun.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using Args = std::vector<std::string>;

// The left list comes in by value, so neither operand changes, and order is kept so each flag
// stays next to its value. Args is an alias of a std type, so argument-dependent lookup looks in
// std alone; callers find this operator because they share its unnamed namespace.
Args operator+(Args a, const Args& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Shares its name with test_support::GameRun, hence the qualified names inside. A test's runs all
// go through one run_, so a later run sees the data an earlier one stored, while Trace() gives the
// lines of the latest run.
class GameRun : public ::testing::Test {
 protected:
  // Runs the game with `args`; returns its exit status and keeps stderr in `err_`.
  int Run(const Args& args) {
    // The 5 comes back as the seed in the trace's start line, which the end-to-end test checks, so
    // change both together.
    const int status = run_.Run(args, 5);
    err_ = run_.err();
    return status;
  }
  // Within the fixture this method hides the Scenario class of app/Scenario.h; the parse tests
  // below use plain TEST and so reach the class.
  Args Scenario(const json& doc) { return {"--scenario", run_.WriteScenario(doc).string()}; }
  std::vector<json> Trace() { return run_.Trace(); }
  Args TraceArg() { return {"--trace", run_.tracePath().string()}; }

  test_support::GameRun run_{"driver"};
  // Bound to run_'s own path, so run_ must stay declared above it: members are initialised in
  // declaration order.
  const fs::path& dir_ = run_.dir();
  std::string err_;
};

TEST_F(GameRun, ScenarioRunsEndToEndWithTraceAndState) {
  // The 1000-frame step after quit is there to be skipped. Of the eight steps seven may begin, and
  // an eighth step line in the trace would mean that quit did not end the run.
  json scenario = {
      {"prefs", {{"PlayerXp", {{"float", 30}}}}},
      {"steps",
       {{{"frames", 2}},
        {{"call", {{"path", "DontDestroyOnLoad/SoundManager"}, {"op", "IsEffectsPlaying"}}}},
        {{"set_pref", {{"Quality", {{"int", 2}}}}}},
        {{"activate", {{"path", "DontDestroyOnLoad/XpController"}, {"value", false}}}},
        {{"dump", "mid"}},
        {{"wait", 0.5}},
        {{"quit", true}},
        {{"frames", 1000}}}}};
  auto statePath = dir_ / "state.json";
  ASSERT_EQ(Run(Scenario(scenario) + TraceArg() + Args{"--dump-state", statePath.string()}), 0)
      << err_;
  auto trace = Trace();
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.front()["ev"], "start");
  EXPECT_EQ(trace.front()["seed"], 5);

  // Captures trace by reference and returns copies, so after trace is reassigned for the second
  // run the same lambda searches the new lines.
  auto find = [&](const std::string& ev) {
    std::vector<json> out;
    for (auto& l : trace)
      if (l["ev"] == ev) out.push_back(l);
    return out;
  };
  ASSERT_EQ(find("scene").size(), 1u);
  EXPECT_EQ(find("scene")[0]["name"], "Splash");
  ASSERT_EQ(find("result").size(), 1u);
  EXPECT_EQ(find("result")[0]["value"], false);
  EXPECT_EQ(find("step").size(), 7u) << "the run ends at the quit step";
  auto prefs = find("pref");
  // A lower bound, since the game may write prefs of its own besides PlayerXp and Quality. The
  // scenario's prefs entry must still come first, ahead of any set_pref step.
  ASSERT_GE(prefs.size(), 2u);
  EXPECT_EQ(prefs[0]["key"], "PlayerXp");
  EXPECT_EQ(prefs[0]["type"], "float");
  // Scene builders hide panels while building; only the scenario's own change is asked about.
  std::vector<json> active;
  for (auto& l : find("active"))
    if (l["path"] == "DontDestroyOnLoad/XpController") active.push_back(l);
  ASSERT_EQ(active.size(), 1u);
  EXPECT_EQ(active[0]["value"], false);
  // The opening two-frame step accounts for the 2; the call and set_pref steps in between add no
  // frame.
  EXPECT_EQ(active[0]["f"], 2);
  auto states = find("state");
  ASSERT_EQ(states.size(), 1u);
  const json& mid = states[0]["state"];
  EXPECT_EQ(mid["prefs"]["Quality"]["int"], 2);
  EXPECT_FLOAT_EQ(mid["prefs"]["PlayerXp"]["float"].get<float>(), 30.0f);
  EXPECT_EQ(find("pref_save").size(), 1u) << "the store is forced to disk when the run ends";

  json state = json::parse(test_support::GameRun::Read(statePath));
  EXPECT_EQ(state["scene"]["name"], "Splash");
  EXPECT_EQ(state["scene"]["index"], 0);
  EXPECT_GE(state["t"].get<double>(), 0.5);
  // Without this flag an object list lacking the sound manager would pass, as the checks inside
  // the loop would not run.
  bool sawSound = false;
  for (auto& o : state["objects"]) {
    if (o["path"] == "DontDestroyOnLoad/SoundManager") {
      sawSound = true;
      EXPECT_NE(std::find(o["components"].begin(), o["components"].end(), "SoundManager"),
                o["components"].end());
    }
    if (o["path"] == "DontDestroyOnLoad/XpController") {
      EXPECT_EQ(o["active"], false);
    }
  }
  EXPECT_TRUE(sawSound);
  EXPECT_TRUE(state["statics"].contains("Constants.selectedLevel"));

  // What a run wrote to the store is there for the next run.
  json again = {{"steps", {{{"dump", "next"}}}}};
  // This scenario sets no prefs, so the Quality of 2 read below can come only from what the first
  // run stored.
  ASSERT_EQ(Run(Scenario(again) + TraceArg()), 0) << err_;
  trace = Trace();
  EXPECT_EQ(find("state").at(0)["state"]["prefs"]["Quality"]["int"], 2);
}

TEST_F(GameRun, FailedStepExitsWithThreeAndSaysWhy) {
  struct Case {
    json step;
    std::string reason;
  };
  // Each step is well formed, so it passes the scenario checker and fails only when carried out:
  // an unknown path, a known object without the operation, and a known object that cannot be
  // clicked. That is why the status is 3 and not 2.
  const std::vector<Case> cases = {
      {{{"click", "Splash/Nothing"}}, "no object at Splash/Nothing"},
      {{{"call", {{"path", "DontDestroyOnLoad/SoundManager"}, {"op", "NoSuchOp"}}}},
       "has no operation NoSuchOp"},
      {{{"click", "DontDestroyOnLoad/SoundManager"}}, "is not a UI element"},
  };
  for (const auto& c : cases) {
    // A harmless step goes first, so the failing one has index 1 and a reported index stuck at 0
    // would be noticed.
    json scenario = {{"steps", {{{"frames", 1}}, c.step}}};
    EXPECT_EQ(Run(Scenario(scenario) + TraceArg()), 3) << c.step.dump();
    // Stays null when the trace has no step_failed line, and the check of "ev" after the loop then
    // fails with the step in its message.
    json last;
    for (auto& line : Trace())
      if (line["ev"] == "step_failed") last = line;
    EXPECT_EQ(last["ev"], "step_failed") << c.step.dump();
    EXPECT_EQ(last["index"], 1);
    EXPECT_NE(last["reason"].get<std::string>().find(c.reason), std::string::npos) << last.dump();
  }
}

TEST_F(GameRun, BadInputExitsWithTwoAndOneLinePerProblem) {
  EXPECT_EQ(Run({"--no-such-flag"}), 2);
  EXPECT_FALSE(err_.empty());
  EXPECT_EQ(Run({"--scene", "Nowhere", "--frames", "1"}), 2);
  EXPECT_NE(err_.find("Nowhere"), std::string::npos);

  auto bad = dir_ / "bad.json";
  // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
  // before the game reads it.
  std::ofstream(bad) << "{\"steps\": [ {\"wait\": ";
  EXPECT_EQ(Run({"--scenario", bad.string()}), 2);
  EXPECT_NE(err_.find("not valid JSON"), std::string::npos) << err_;

  // Both faults must show up in the stderr of one run: the checker has to carry on past the
  // negative wait to reach the unknown step.
  json twoProblems = {{"steps", {{{"wait", -1}}, {{"fly", 3}}}}};
  EXPECT_EQ(Run(Scenario(twoProblems)), 2);
  EXPECT_NE(err_.find("/steps/0/wait"), std::string::npos) << err_;
  EXPECT_NE(err_.find("/steps/1: unknown step \"fly\""), std::string::npos) << err_;

  // Content is checked before anything runs.
  auto content = dir_ / "content";
  // The folder holds one file with an empty list and nothing else. Both messages are expected from
  // a single start, and --frames 1 bounds the run if the content were accepted.
  fs::create_directories(content);
  std::ofstream(content / "player_levels.json") << "{\"Palyerlevels\": []}";
  EXPECT_EQ(Run({"--frames", "1", "--content", content.string()}), 2);
  EXPECT_NE(err_.find("player_levels.json"), std::string::npos) << err_;
  EXPECT_NE(err_.find("missing sound"), std::string::npos) << err_;
}

TEST_F(GameRun, LimitsEndTheRun) {
  ASSERT_EQ(Run(Args{"--frames", "30"} + TraceArg()), 0) << err_;
  EXPECT_EQ(Trace().back()["f"], 30);
  // One second at 0.1 per frame is 10 frames. Ten additions of 0.1 in double fall just short of 1,
  // so a limit comparing a plain running sum would stop at 11.
  ASSERT_EQ(Run(Args{"--seconds", "1", "--dt", "0.1"} + TraceArg()), 0) << err_;
  EXPECT_EQ(Trace().back()["f"], 10);
}

// Soak runs tell a leak from a plateau by these: the heap in use and the resident size, on game
// time, from the first frame on.
TEST_F(GameRun, MemoryTraceReportsTheHeapOnGameTime) {
  ASSERT_EQ(Run(Args{"--seconds", "3", "--dt", "0.1", "--memory-trace", "1"} + TraceArg()), 0)
      << err_;
  std::vector<json> reports;
  for (const json& e : Trace())
    if (e["ev"] == "memory") reports.push_back(e);
  ASSERT_EQ(reports.size(), 3u) << "at 0, 1 and 2 s";
  for (size_t i = 0; i < reports.size(); ++i) {
    // The tolerance is one 0.1 s frame plus a little rounding, so a report may come a frame after
    // its whole second.
    EXPECT_NEAR(reports[i]["t"].get<double>(), static_cast<double>(i), 0.11);
    // An absent rss reads as 0, and 0 > 0 fails, so this also demands that the field is there.
    EXPECT_GT(reports[i].value("rss", 0), reports[i].value("anon", 0));
    // A sanitizer's allocator takes glibc's place and tells nothing.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    EXPECT_GT(reports[i].value("heap", uint64_t{0}), 0u);
#endif
  }
  ASSERT_EQ(Run(Args{"--frames", "5"} + TraceArg()), 0) << err_;
  for (const json& e : Trace()) EXPECT_NE(e["ev"], "memory") << "only when asked";
}

TEST(ScenarioParse, RejectsMalformedSteps) {
  const std::vector<std::pair<json, std::string>> cases = {
      {json::array(), "a scenario is a JSON object"},
      {{{"steps", 3}}, "/steps: must be an array"},
      {{{"steps", json::array()}, {"extra", 1}}, "/extra: unknown key"},
      {{{"steps", {{{"frames", 1.5}}}}}, "/steps/0/frames"},
      {{{"steps", {{{"click", 1}}}}}, "/steps/0/click: must be a non-empty string"},
      {{{"steps", {{{"wait", 1}, {"frames", 2}}}}}, "exactly one key"},
      {{{"steps", {{{"key", "W"}}}}}, "/steps/0/down: missing"},
      {{{"steps", {{{"pointer", {{"id", 0}, {"phase", "hover"}, {"x", 0}, {"y", 0}}}}}}},
       "/steps/0/pointer/phase: must be \"down\", \"move\" or \"up\""},
      {{{"steps", {{{"call", {{"path", "A"}, {"op", "B"}, {"args", {json::object()}}}}}}}},
       "/steps/0/call/args/0: must be a number, bool, string"},
      {{{"steps", {{{"set_pref", {{"K", {{"bool", true}}}}}}}}}, "unknown value type"},
      {{{"prefs", {{"K", {{"int", 1.5}}}}}, {"steps", json::array()}}, "/prefs/K"},
      {{{"steps", {{{"pointer", {{"id", 0}, {"phase", "up"}, {"x", 0}, {"y", 0}, {"z", 1}}}}}}},
       "/steps/0/pointer/z: unknown key"},
      {{{"steps", {{{"drag", {{"path", "A"}, {"dx", 1e7}, {"dy", 0}}}}}}},
       "/steps/0/drag/dx: must be a number from -1000000 to 1000000"},
  };
  // Only the first problem is compared, by substring, so a new case should hold a single fault or
  // have the expected one reported first. The list is made afresh for each case, keeping earlier
  // problems out.
  for (const auto& [doc, expected] : cases) {
    std::vector<std::string> problems;
    EXPECT_FALSE(Scenario::Parse(doc, "s.json", problems)) << doc.dump();
    ASSERT_FALSE(problems.empty()) << doc.dump();
    EXPECT_NE(problems.front().find(expected), std::string::npos)
        << doc.dump() << " gave " << problems.front();
  }
}

TEST(ScenarioParse, AcceptsEveryStepKind) {
  // Holds one step of each of eleven kinds and one pref of each value type. A wait of 0 is the
  // lowest accepted value tried here, where the game run above refuses -1.
  json doc = {{"prefs", {{"A", {{"int", 1}}}, {"B", {{"float", 0.5}}}, {"C", {{"string", "x"}}}}},
              {"steps",
               {{{"wait", 0}},
                {{"frames", 3}},
                {{"click", "S/A"}},
                {{"pointer", {{"id", 1}, {"phase", "down"}, {"x", 0.5}, {"y", 0.5}}}},
                {{"drag", {{"path", "S/A"}, {"dx", 10}, {"dy", -5}, {"frames", 4}}}},
                {{"key", "W"}, {"down", true}},
                {{"call",
                  {{"path", "S/A"},
                   {"op", "F"},
                   {"args", {1, 2.5, true, "s", {1, 2, 3}, {{"path", "S/B"}}}}}}},
                {{"activate", {{"path", "S/A"}, {"value", false}}}},
                {{"set_pref", {{"K", {{"int", 3}}}}}},
                {{"dump", "x"}},
                {{"quit", true}}}}};
  // Six arguments is too many; trim to four for the accepting case.
  doc["steps"][6]["call"]["args"] = {1, 2.5, {1, 2, 3}, {{"path", "S/B"}}};
  std::vector<std::string> problems;
  auto s = Scenario::Parse(doc, "s.json", problems);
  // Must be an ASSERT, because s is dereferenced below. The message guards front(), which is
  // undefined on an empty list.
  ASSERT_TRUE(s) << (problems.empty() ? "" : problems.front());
  EXPECT_EQ(s->steps.size(), 11u);
  // The key step carries "down" beside "key", unlike the other steps with their single key.
  // nlohmann's json sorts object keys, so "down" comes first and a parser taking the first key
  // would get the wrong kind.
  EXPECT_EQ(s->steps[5].kind, "key");
  EXPECT_EQ(s->prefs.size(), 3u);
}

}  // namespace
