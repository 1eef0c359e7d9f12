// The dynamic-resolution governor: it holds the quality's ceiling while frames keep to the
// budget, steps down while they run over, stays put between the marks, climbs back slowly,
// and waits longer before a step up that already failed once.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/ResolutionGovernor.h"

namespace {

using eng::ResolutionGovernor;

constexpr float kBudget = 1.0f / 60.0f;

// Feeds `frames` frames of `seconds` each; returns the scale after them.
float Feed(ResolutionGovernor& g, int frames, float seconds) {
  for (int i = 0; i < frames; ++i) g.Update(seconds);
  return g.scale();
}

TEST(ResolutionGovernor, KeepsTheCeilingWhileFramesKeepToTheBudget) {
  ResolutionGovernor g;
  g.SetCeiling(0.75f);
  EXPECT_FLOAT_EQ(Feed(g, 600, kBudget), 0.75f);
  // Ceilings outside the range are held to it.
  g.SetCeiling(2.0f);
  EXPECT_FLOAT_EQ(g.scale(), 1.0f);
  g.SetCeiling(0.1f);
  EXPECT_FLOAT_EQ(g.scale(), ResolutionGovernor::kMinScale);
}

TEST(ResolutionGovernor, StepsDownToTheFloorAndNoFurther) {
  ResolutionGovernor g;
  g.SetCeiling(1.0f);
  const float after = Feed(g, 30, kBudget * 2);
  EXPECT_LT(after, 1.0f);
  EXPECT_FLOAT_EQ(Feed(g, 600, kBudget * 3), ResolutionGovernor::kMinScale);
}

// Slow frames until the scale steps down once.
float DropOnce(ResolutionGovernor& g) {
  const float before = g.scale();
  for (int i = 0; i < 200 && g.scale() == before; ++i) g.Update(kBudget * 2);
  return g.scale();
}

// Fast frames until the scale steps up; how many it took.
int FramesToRise(ResolutionGovernor& g) {
  const float before = g.scale();
  int n = 0;
  for (; n < 10000 && g.scale() == before; ++n) g.Update(kBudget * 0.5f);
  return n;
}

TEST(ResolutionGovernor, HoldsBetweenTheMarks) {
  ResolutionGovernor g;
  g.SetCeiling(1.0f);
  ASSERT_LT(DropOnce(g), 1.0f);
  // A little over budget: not enough to step down, too much to step up.
  const float low = Feed(g, 100, kBudget * 1.1f);
  EXPECT_FLOAT_EQ(Feed(g, 1200, kBudget * 1.1f), low);
}

TEST(ResolutionGovernor, ClimbsBackSlowlyAndWaitsLongerAfterAFailedStep) {
  ResolutionGovernor g;
  g.SetCeiling(1.0f);
  const float low = DropOnce(g);
  ASSERT_FLOAT_EQ(low, 0.9f);
  const int first = FramesToRise(g);
  EXPECT_GE(first, 120) << "a step up waits for two seconds within budget";
  EXPECT_FLOAT_EQ(g.scale(), 0.95f) << "and is half a step down";
  // The step up runs over at once: back down, and the next try waits longer.
  EXPECT_LT(DropOnce(g), 0.95f);
  const int second = FramesToRise(g);
  EXPECT_GT(second, first);
  EXPECT_LT(second, 10000);
  // Back at the ceiling it stays there.
  while (g.scale() < 1.0f && FramesToRise(g) < 10000) {
  }
  EXPECT_FLOAT_EQ(Feed(g, 2000, kBudget * 0.5f), 1.0f);
}

TEST(ResolutionGovernor, IgnoresBrokenTimesAndCanBeSwitchedOff) {
  ResolutionGovernor g;
  g.SetCeiling(0.85f);
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()})
    EXPECT_FLOAT_EQ(Feed(g, 100, bad), 0.85f);
  g.enabled = false;
  EXPECT_FLOAT_EQ(Feed(g, 300, kBudget * 4), 0.85f);
}

}  // namespace
