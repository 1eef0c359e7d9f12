// The step registry as the driver and the scenario reader use it: every built-in step is in
// the one table, and no exception leaves a step's check or run; each becomes a problem line or
// a failed step with its reason.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/Scenario.h"
#include "app/StepRegistry.h"
#include "platform/Engine.h"

namespace {

using nlohmann::json;

// Steps that misbehave on purpose: a check that passes everything and a run that throws, a
// check that throws, and a run that returns false without saying why.
void RegisterFaultySteps() {
  StepRegistry::Register(
      {"test_throws", TextCheck([](const json&) { return std::string(); }),
       [](StepContext&, const json&) -> bool { throw std::runtime_error("boom"); }});
  StepRegistry::Register({"test_bad_check", TextCheck([](const json& v) {
                            return v.get<std::string>();
                          }),  // throws on 1
                          [](StepContext&, const json&) { return true; }});
  StepRegistry::Register({"test_silent", TextCheck([](const json&) { return std::string(); }),
                          [](StepContext&, const json&) { return false; }});
  StepRegistry::Register({"test_type_error", TextCheck([](const json&) { return std::string(); }),
                          [](StepContext&, const json& v) { return v.at("missing").get<bool>(); }});
}

TEST(StepRegistry, EveryBuiltInStepIsInTheTable) {
  for (const char* kind : {"wait", "frames", "click", "pointer", "drag", "key", "call", "activate",
                           "set_pref", "dump", "quit"}) {
    const StepKind* step = StepRegistry::Find(kind);
    ASSERT_NE(step, nullptr) << kind;
    EXPECT_TRUE(step->check && step->run) << kind;
  }
  EXPECT_EQ(StepRegistry::Find("fly"), nullptr);
}

TEST(StepRegistry, ACheckThatThrowsIsAProblemLine) {
  RegisterFaultySteps();
  std::vector<std::string> problems;
  EXPECT_FALSE(Scenario::Parse({{"steps", {{{"test_bad_check", 1}}}}}, "s.json", problems));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("s.json: /steps/0/test_bad_check: cannot be checked"),
            std::string::npos)
      << problems[0];
}

TEST(StepRegistry, NoExceptionLeavesAStep) {
  RegisterFaultySteps();
  struct Case {
    const char* kind;
    const char* reason;
  };
  const Case cases[] = {
      {"test_throws", "step 1: the test_throws step could not be carried out: boom"},
      {"test_type_error", "step 1: the test_type_error step could not be carried out"},
      {"test_silent", "step 1: the test_silent step failed"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    auto scenario = Scenario::Parse({{"steps", {{{"frames", 1}}, {{c.kind, 0}}, {{"frames", 1}}}}},
                                    "s.json", problems);
    ASSERT_TRUE(scenario) << problems.front();
    eng::Engine engine;
    int frames = 0;
    Driver driver(engine, nullptr, [&] {
      ++frames;
      return true;
    });
    EXPECT_EQ(driver.Run(*scenario), Driver::Outcome::StepFailed) << c.kind;
    EXPECT_EQ(driver.failure().rfind(c.reason, 0), 0u) << driver.failure();
    EXPECT_EQ(frames, 1) << c.kind << ": the steps after the failed one do not run";
  }
}

TEST(StepRegistry, QuitAndLimitsStopTheRunQuietly) {
  std::vector<std::string> problems;
  auto scenario = Scenario::Parse(
      {{"steps", {{{"quit", false}}, {{"frames", 2}}, {{"quit", true}}, {{"frames", 5}}}}},
      "s.json", problems);
  ASSERT_TRUE(scenario);
  eng::Engine engine;
  int frames = 0;
  Driver quits(engine, nullptr, [&] { return ++frames, true; });
  EXPECT_EQ(quits.Run(*scenario), Driver::Outcome::Stopped);
  EXPECT_EQ(frames, 2);
  EXPECT_TRUE(quits.failure().empty());

  frames = 0;
  Driver limited(engine, nullptr, [&] { return ++frames < 2; });
  EXPECT_EQ(limited.Run(*scenario), Driver::Outcome::Stopped);
  EXPECT_TRUE(limited.failure().empty());
}

}  // namespace
