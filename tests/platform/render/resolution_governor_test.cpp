// The dynamic-resolution governor: it holds the quality's ceiling while frames keep to the
// budget, steps down while they run over, stays put between the marks, climbs back slowly,
// and waits longer before a step up that already failed once. Its probe draws the scene whole
// where that measures cheaper than scaled, and only there.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/render/ResolutionGovernor.h"
#include "platform/render/ScaleProbe.h"

namespace {

using eng::ResolutionGovernor;
using eng::ScaleProbe;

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

// A render cost in seconds for a frame drawn at a scale.
using Cost = std::function<float(float)>;

// Runs one probe of 0.75 against full size to its end, each frame costing `cost` at the scale
// the probe asks for, except the first frames of each turn (a new target) costing `settling`.
ScaleProbe::Verdict Probe(const Cost& cost, float settling = 0.0f) {
  ScaleProbe p;
  p.Start(0.75f);
  for (int frame = 0; p.running() && frame < 1000; ++frame) {
    const bool settles = frame % ScaleProbe::kBlock < ScaleProbe::kSettle;
    p.Add(settles && settling > 0.0f ? settling : cost(p.scale()));
  }
  EXPECT_FALSE(p.running());
  return p.verdict();
}

TEST(ScaleProbe, FullSizeWinsOnlyByAClearMargin) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    float scaled, full, settling;
    ScaleProbe::Verdict verdict;
  } cases[] = {
      {"a software rasteriser: the stretch costs more than the fill saves", 0.010f, 0.008f, 0.0f,
       ScaleProbe::Verdict::Full},
      {"a GPU: the smaller scene is cheaper", 0.008f, 0.012f, 0.0f, ScaleProbe::Verdict::Scaled},
      {"within the margin the size asked for holds", 0.010f, 0.0097f, 0.0f,
       ScaleProbe::Verdict::Scaled},
      {"slow first frames of each turn are not counted", 0.010f, 0.008f, 0.5f,
       ScaleProbe::Verdict::Full},
      {"broken times tell nothing", nan, nan, 0.0f, ScaleProbe::Verdict::Scaled},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Probe([&](float s) { return s < 1.0f ? c.scaled : c.full; }, c.settling), c.verdict)
        << c.what;
  // Medians: a few stalls at full size do not lose it the verdict.
  int frame = 0;
  EXPECT_EQ(Probe([&](float s) {
              if (s < 1.0f) return 0.010f;
              return ++frame % 5 == 0 ? 0.05f : 0.008f;
            }),
            ScaleProbe::Verdict::Full);
}

// One frame as the renderer runs it: the scale for it from the frame time, then its cost there.
float RunFrames(ResolutionGovernor& g, int frames, float frameSeconds, const Cost& cost) {
  for (int i = 0; i < frames; ++i) {
    g.Update(frameSeconds);
    g.ReportRenderCost(cost(g.scale()));
  }
  return g.scale();
}

TEST(ResolutionGovernor, DrawsWholeWhereThatMeasuresCheaperAndKeepsTheScaleWhereNot) {
  const Cost software = [](float s) { return s < 1.0f ? 0.010f : 0.008f; };
  const Cost gpu = [](float s) { return 0.004f + 0.008f * s * s; };
  ResolutionGovernor soft;
  soft.SetCeiling(0.75f);
  EXPECT_FLOAT_EQ(RunFrames(soft, 20, kBudget, software), 0.75f) << "no probe in the first frames";
  EXPECT_FLOAT_EQ(RunFrames(soft, 200, kBudget, software), 1.0f);
  EXPECT_TRUE(soft.fullSizeCheaper());
  // Over budget, a lower scale would only cost more here: the scene stays whole.
  EXPECT_FLOAT_EQ(RunFrames(soft, 200, kBudget * 2, software), 1.0f);

  ResolutionGovernor phone;
  phone.SetCeiling(0.75f);
  EXPECT_FLOAT_EQ(RunFrames(phone, 220, kBudget, gpu), 0.75f);
  EXPECT_FALSE(phone.fullSizeCheaper());
  // A steady cost asks nothing again: each probe's full-size frames are heavy ones on a phone.
  for (int i = 0; i < 8000 && !phone.probing(); ++i) RunFrames(phone, 1, kBudget, gpu);
  EXPECT_FALSE(phone.probing()) << "no periodic probe where the scaled size won";
  EXPECT_LT(RunFrames(phone, 100, kBudget * 2, gpu), 0.75f) << "steps down as before";
  // Drawn whole, a probe comes round again every couple of minutes.
  bool probedAgain = false;
  for (int i = 0; i < 8000 && !probedAgain; ++i) {
    RunFrames(soft, 1, kBudget, software);
    probedAgain = soft.probing();
  }
  EXPECT_TRUE(probedAgain);

  // At full size, switched off or with nothing reported, there is nothing to probe.
  ResolutionGovernor whole, off, silent;
  whole.SetCeiling(1.0f);
  off.SetCeiling(0.75f);
  off.enabled = false;
  silent.SetCeiling(0.75f);
  for (int i = 0; i < 300; ++i) {
    whole.ReportRenderCost(software(whole.scale()));
    off.Update(kBudget);
    off.ReportRenderCost(software(off.scale()));
    silent.Update(kBudget);
    EXPECT_FALSE(whole.probing() || off.probing() || silent.probing());
  }
  EXPECT_FLOAT_EQ(off.scale(), 0.75f);
  EXPECT_FLOAT_EQ(silent.scale(), 0.75f);
}

TEST(ResolutionGovernor, ProbesAgainWhenTheCostMovesOrTheCeilingChanges) {
  float fill = 0.0f;  // seconds the whole scene's fill costs: grows with a heavier scene
  const Cost cost = [&](float s) { return (s < 1.0f ? 0.010f : 0.008f) + fill * s * s; };
  ResolutionGovernor g;
  g.SetCeiling(0.75f);
  ASSERT_FLOAT_EQ(RunFrames(g, 300, kBudget, cost), 1.0f);
  // A scene whose fill dominates: once the cost has moved far enough, a probe finds the
  // scaled size cheaper again.
  fill = 0.03f;
  EXPECT_FLOAT_EQ(RunFrames(g, 400, kBudget, cost), 0.75f);
  EXPECT_FALSE(g.fullSizeCheaper());
  // A new ceiling forgets what the last probe found.
  fill = 0.0f;
  ASSERT_FLOAT_EQ(RunFrames(g, 400, kBudget, cost), 1.0f);
  g.SetCeiling(0.85f);
  EXPECT_FALSE(g.fullSizeCheaper());
  EXPECT_FLOAT_EQ(g.scale(), 0.85f);
}

}  // namespace
