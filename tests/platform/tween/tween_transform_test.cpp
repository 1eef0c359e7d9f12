// Transform tweens: loop modes and easing curves at sample points, delays, local and world
// space, the short way round for rotations, speed against time, and no allocation per frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/counting_allocator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenService.h"

namespace {

// Steps a real engine at 60 frames a second while the tween service moves, turns and scales game
// objects, and compares their transforms with values worked out by hand. Most tests use linear
// easing, so the expected value is simply the share of frames run. The settings passed to a tween
// choose its duration or speed, delay, loop mode, easing and space; each test varies a few of
// them. One test samples the easing curves alone, without an engine.
constexpr float kDt = 1.0f / 60;

class TweenTransform : public ::testing::Test {
 protected:
  TweenTransform() : tweens(engine.AddModule(std::make_unique<eng::TweenService>())) {}
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  // Sets only the duration and the curve; a test then changes the one or two other fields it is
  // about, and the rest keep their defaults.
  static eng::TweenSettings Linear(float time) {
    eng::TweenSettings s;
    s.time = time;
    s.ease = eng::Ease::Linear;
    return s;
  }

  // Declared before the reference because the constructor's initializer for that reference already
  // uses the engine.
  eng::Engine engine;
  eng::TweenService& tweens;
};

struct LoopCase {
  eng::LoopType loop;
  float x[5];  // after 30, 60, 90, 120 and 150 frames of a 1 s move from x 0 to 10
  bool runningAtEnd;
};

// A ping-pong lap is one way only, so a full round trip takes 120 frames. At frame 60 Restart
// already reads 0, not 10: landing exactly on a lap's end counts as the start of the next lap.
const LoopCase kLoops[] = {
    {eng::LoopType::None, {5, 10, 10, 10, 10}, false},
    {eng::LoopType::Restart, {5, 0, 5, 0, 5}, true},  // at a lap's end it is back at the start
    {eng::LoopType::PingPong, {5, 10, 5, 0, 5}, true},
};

TEST_F(TweenTransform, LoopModesAtSamplePoints) {
  for (const LoopCase& c : kLoops) {
    auto& box = eng::GameObject::Create("Box");
    eng::TweenSettings s = Linear(1.0f);
    s.loop = c.loop;
    tweens.MoveTo(box, {10, 0, 0}, s);
    for (int i = 0; i < 5; ++i) {
      Frames(30);
      EXPECT_NEAR(box.transform().position().x, c.x[i], 1e-3f)
          << "loop " << static_cast<int>(c.loop) << " sample " << i;
    }
    EXPECT_EQ(tweens.IsTweening(box), c.runningAtEnd) << static_cast<int>(c.loop);
    // The looping cases never end by themselves. Left running, they would spoil the final count of
    // 0.
    tweens.Kill(box);
  }
  EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweenTransform, LongFramesSkipWholeLapsAndKeepThePingPongInStep) {
  auto& box = eng::GameObject::Create("Box");
  eng::TweenSettings s = Linear(1.0f);
  s.loop = eng::LoopType::PingPong;
  tweens.MoveTo(box, {10, 0, 0}, s);
  // One step of 3.25 laps: three whole laps leave the tween on a return lap, a quarter done, so x
  // is 10 - 2.5 = 7.5. Dropping whole laps without tracking whether their number is odd would give
  // 2.5.
  engine.Frame(3.25f);  // out, back, out, and a quarter of the way back
  EXPECT_NEAR(box.transform().position().x, 7.5f, 1e-3f);
}

struct EaseCase {
  eng::Ease ease;
  float t;
  float value;
};

// Points are chosen where the formula comes out short: InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2,
// InExpo at 0.5 is 2^-5 = 0.03125, and InOutQuart at 0.25 is 8 * 0.25^4 = 0.03125.
const EaseCase kEases[] = {
    {eng::Ease::Linear, 0.25f, 0.25f},
    {eng::Ease::InQuart, 0.5f, 0.0625f},
    {eng::Ease::OutQuart, 0.5f, 0.9375f},
    {eng::Ease::InOutQuart, 0.25f, 0.03125f},
    {eng::Ease::InQuint, 0.5f, 0.03125f},
    {eng::Ease::OutQuint, 0.5f, 0.96875f},
    {eng::Ease::InExpo, 0.5f, 0.03125f},
    {eng::Ease::OutExpo, 0.5f, 0.96875f},
    {eng::Ease::InOutExpo, 0.5f, 0.5f},
    {eng::Ease::InCirc, 0.6f, 0.2f},
    {eng::Ease::OutCirc, 0.4f, 0.8f},
    {eng::Ease::InOutCirc, 0.5f, 0.5f},
    {eng::Ease::InOutElastic, 0.5f, 0.5f},
    // Spring: past the end at 0.4 (1 + 0.6^2), under it at 0.8 (1 - 0.2^2).
    {eng::Ease::Spring, 0.4f, 1.36f},
    {eng::Ease::Spring, 0.8f, 0.96f},
    // Punch: out to about the full distance, back through the start, a smaller swing beyond
    // it, and home.
    {eng::Ease::Punch, 0.125f, 1.0f},
    {eng::Ease::Punch, 0.25f, 0.0f},
    {eng::Ease::Punch, 0.375f, -0.5102f},
    {eng::Ease::Punch, 1.0f, 0.0f},
};

TEST(TweenEaseCurves, SamplePointsTable) {
  for (const EaseCase& c : kEases)
    EXPECT_NEAR(eng::Evaluate(c.ease, c.t), c.value, 1e-3f)
        << "ease " << static_cast<int>(c.ease) << " at " << c.t;
  // The elastic curves ring past their ends.
  float lowest = 0, highest = 0;
  // The exact ends are left out. The trackers start at 0, so the lowest only moves if InElastic
  // dips below its start, and the highest must climb past 1 for OutElastic.
  for (int i = 1; i < 100; ++i) {
    lowest = std::min(lowest, eng::Evaluate(eng::Ease::InElastic, i / 100.0f));
    highest = std::max(highest, eng::Evaluate(eng::Ease::OutElastic, i / 100.0f));
  }
  EXPECT_LT(lowest, -0.01f);
  EXPECT_GT(highest, 1.01f);
}

TEST_F(TweenTransform, SpringLandsOnTheTargetAndPunchComesHome) {
  auto& sprung = eng::GameObject::Create("Sprung");
  auto& punched = eng::GameObject::Create("Punched");
  // Start and target share y = 2, so only z swings. The start is off the origin so that coming
  // home can be told apart from being reset to zero.
  punched.transform().localPosition = {0, 2, 0};
  eng::TweenSettings s = Linear(0.5f);
  s.ease = eng::Ease::Spring;
  tweens.MoveTo(sprung, {4, 0, 0}, s);
  s.ease = eng::Ease::Punch;
  tweens.MoveTo(punched, {0, 2, 4}, s);
  // Four of 30 frames is t = 0.133, close to the 0.125 where the table above puts Punch at its
  // full reach of 1, so z should be near 4.
  Frames(4);  // about an eighth of the way: the punch is near its full reach
  EXPECT_GT(punched.transform().position().z, 3.5f);
  Frames(26);
  EXPECT_FLOAT_EQ(sprung.transform().position().x, 4);
  // A punch ends on its start value, not on the target passed to MoveTo, and must restore it
  // exactly.
  EXPECT_EQ(punched.transform().position(), glm::vec3(0, 2, 0));
  EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweenTransform, DelayHoldsTheStartAndTheStartValueIsTakenWhenItEnds) {
  auto& box = eng::GameObject::Create("Box");
  eng::TweenSettings s = Linear(1.0f);
  s.delay = 0.5f;
  tweens.MoveTo(box, {10, 0, 0}, s);
  Frames(15);
  EXPECT_EQ(box.transform().position().x, 0);
  // Halfway through the 30-frame delay. A start value taken when MoveTo was called would send the
  // box back to 0 once the delay ended.
  box.transform().localPosition.x = 4;  // moved by something else during the delay
  Frames(15);
  EXPECT_NEAR(box.transform().position().x, 4, 1e-4f) << "starts from where it is now";
  Frames(30);
  // Half of the way from the new start: 4 + (10 - 4) * 0.5 = 7.
  EXPECT_NEAR(box.transform().position().x, 7, 1e-3f);
  Frames(30);
  EXPECT_FLOAT_EQ(box.transform().position().x, 10);

  // A looping tween waits only once.
  auto& looped = eng::GameObject::Create("Looped");
  s.loop = eng::LoopType::Restart;
  tweens.MoveTo(looped, {10, 0, 0}, s);
  // Delay, one full lap, then half a lap. If the delay came again with each lap, the object would
  // still be waiting at x = 0 here.
  Frames(30 + 60 + 30);
  EXPECT_NEAR(looped.transform().position().x, 5, 1e-3f);

  // A delayed zero-length tween lands when the delay ends.
  auto& snap = eng::GameObject::Create("Snap");
  // A fresh set of settings, so the loop mode chosen above does not carry over.
  s = Linear(0);
  s.delay = 0.25f;
  tweens.ScaleTo(snap, {3, 3, 3}, s);
  // 0.25 s is 15 frames, so after 14 the scale must still be untouched; unlike a zero-length tween
  // without a delay, this one cannot land inside the call.
  Frames(14);
  EXPECT_EQ(snap.transform().localScale, glm::vec3(1));
  Frames(1);
  EXPECT_EQ(snap.transform().localScale, glm::vec3(3));
  EXPECT_FALSE(tweens.IsTweening(snap));
}

TEST_F(TweenTransform, LocalAndWorldMovesAndScales) {
  auto& parent = eng::GameObject::Create("Parent");
  parent.transform().localPosition = {10, 0, 0};
  // The parent's offset and scale make the two spaces differ: local (1, 0, 0) is world 10 + 2 * 1
  // = 12, while the other child must end at world x 1.
  parent.transform().localScale = glm::vec3(2);
  auto& local = eng::GameObject::Create("Local", &parent);
  auto& world = eng::GameObject::Create("World", &parent);
  eng::TweenSettings s = Linear(0.5f);
  s.isLocal = true;
  tweens.MoveTo(local, {1, 0, 0}, s);
  tweens.ScaleTo(local, {3, 3, 3}, s);
  s.isLocal = false;
  tweens.MoveTo(world, {1, 0, 0}, s);
  tweens.ScaleTo(world, {3, 3, 3}, s);
  EXPECT_EQ(tweens.RunningCount(), 4u) << "a move and a scale of one object run side by side";
  Frames(15);
  // Halfway from 1 to 3, read as the object's own scale. Were the target taken as a world scale,
  // the parent's factor of 2 would change this value.
  EXPECT_NEAR(world.transform().localScale.x, 2, 1e-4f);
  Frames(15);
  EXPECT_NEAR(glm::distance(local.transform().localPosition, {1, 0, 0}), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(local.transform().position(), {12, 0, 0}), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(world.transform().position(), {1, 0, 0}), 0, 1e-5f);
  EXPECT_EQ(local.transform().localScale, glm::vec3(3)) << "scale is the object's own either way";
  EXPECT_EQ(world.transform().localScale, glm::vec3(3));
}

TEST_F(TweenTransform, RotationsTurnOneAxisTheShortWayInTheirSpace) {
  auto& parent = eng::GameObject::Create("Parent");
  // With the parent turned by 90, a local 45 ends at 135 in the world, while the child tweened in
  // world space starts at 90 and turns back.
  parent.transform().SetEulerAngles({0, 90, 0});
  auto& local = eng::GameObject::Create("Local", &parent);
  auto& world = eng::GameObject::Create("World", &parent);
  auto& tilted = eng::GameObject::Create("Tilted");
  tilted.transform().SetEulerAngles({20, 350, 0});
  eng::TweenSettings s = Linear(1.0f);
  s.isLocal = true;
  tweens.RotateTo(local, eng::Axis::Y, 45, s);
  s.isLocal = false;
  tweens.RotateTo(world, eng::Axis::Y, 45, s);   // from 90 back to 45
  tweens.RotateTo(tilted, eng::Axis::Y, 10, s);  // 350 to 10 passes through 0, not 180
  Frames(30);
  // The halfway angle is 0, but rounding may give it as slightly negative or just under 360.
  // Wrapping it into one turn and accepting both edges covers either form.
  const float tiltedY = std::fmod(tilted.transform().eulerAngles().y + 360.0f, 360.0f);
  EXPECT_TRUE(tiltedY < 0.01f || tiltedY > 359.99f) << tiltedY;
  EXPECT_NEAR(tilted.transform().eulerAngles().x, 20, 1e-3f) << "the other angles are held";
  Frames(30);
  EXPECT_NEAR(local.transform().localEulerAngles().y, 45, 1e-3f);
  EXPECT_NEAR(local.transform().eulerAngles().y, 135, 1e-3f);
  EXPECT_NEAR(world.transform().eulerAngles().y, 45, 1e-3f);
  EXPECT_NEAR(tilted.transform().eulerAngles().y, 10, 1e-3f);

  eng::Axis axis = eng::Axis::X;
  EXPECT_TRUE(eng::AxisFromName("Z", axis));
  EXPECT_EQ(axis, eng::Axis::Z);
  // A name that is not an axis returns false and must leave the output alone, so it still holds Z
  // from the call before.
  EXPECT_FALSE(eng::AxisFromName("up", axis));
  EXPECT_EQ(axis, eng::Axis::Z);
}

TEST_F(TweenTransform, SpeedSetsTheDurationFromTheDistance) {
  auto& spun = eng::GameObject::Create("Spun");
  eng::TweenSettings s = Linear(10.0f);
  s.speed = 90.0f;  // degrees per second: a quarter turn takes 1 s, whatever `time` says
  tweens.RotateTo(spun, eng::Axis::Y, 90, s);
  // Had the 10 s in the settings been used, half a second would have turned it only 4.5 degrees
  // instead of 45.
  Frames(30);
  EXPECT_NEAR(spun.transform().eulerAngles().y, 45, 1e-2f);
  Frames(30);
  EXPECT_NEAR(spun.transform().eulerAngles().y, 90, 1e-3f);
  EXPECT_FALSE(tweens.IsTweening(spun));
}

TEST_F(TweenTransform, ReplacementKillZeroTimeAndDestroyedTargets) {
  auto& box = eng::GameObject::Create("Box");
  tweens.MoveTo(box, {10, 0, 0}, Linear(1.0f));
  Frames(30);
  tweens.MoveTo(box, {5, 0, 5}, Linear(0.5f));  // from (5, 0, 0)
  EXPECT_EQ(tweens.RunningCount(), 1u);
  Frames(30);
  EXPECT_NEAR(glm::distance(box.transform().position(), {5, 0, 5}), 0, 1e-5f);
  // Carries on past frame 60, where the first move would have ended. If that move were still
  // running, it would pull x to 10.
  Frames(30);
  EXPECT_NEAR(glm::distance(box.transform().position(), {5, 0, 5}), 0, 1e-5f)
      << "the replaced tween must not come back";

  tweens.MoveTo(box, {0, 0, 0}, Linear(0));
  EXPECT_EQ(box.transform().position(), glm::vec3(0)) << "zero time lands at once";
  EXPECT_EQ(tweens.RunningCount(), 0u);

  tweens.ScaleTo(box, {2, 2, 2}, Linear(1.0f));
  Frames(6);
  tweens.Kill(box);
  const glm::vec3 stopped = box.transform().localScale;
  Frames(10);
  EXPECT_EQ(box.transform().localScale, stopped);

  // A looping tween has no end of its own, so a count of 0 afterwards can only come from the
  // target's destruction.
  eng::TweenSettings looping = Linear(1.0f);
  looping.loop = eng::LoopType::PingPong;
  tweens.RotateTo(box, eng::Axis::X, 30, looping);
  eng::Destroy(box);
  Frames(2);
  EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweenTransform, LoopingTransformTweensMakeNoAllocationPerFrame) {
  for (int i = 0; i < 100; ++i) {
    auto& o = eng::GameObject::Create("Prop");
    // Durations run from 0.3 s to 1.29 s, so lap ends fall on different frames instead of all at
    // once.
    eng::TweenSettings s = Linear(0.3f + 0.01f * static_cast<float>(i));
    s.loop = i % 2 ? eng::LoopType::PingPong : eng::LoopType::Restart;
    s.delay = i % 3 ? 0.0f : 0.2f;
    s.isLocal = i % 4 == 0;
    tweens.MoveTo(o, {1, 2, 3}, s);
    tweens.RotateTo(o, eng::Axis::Y, 120, s);
    tweens.ScaleTo(o, {2, 2, 2}, s);
  }
  // One frame lets storage settle before counting starts. It is short enough that the 0.2 s
  // delays, 12 frames long, still run out inside the counted stretch.
  Frames(1);
  counting_allocator::Start();
  Frames(120);  // every tween passes several lap ends and ends its delay in here
  EXPECT_EQ(counting_allocator::Stop(), 0);
  // Three tweens on each of 100 objects, all looping, so none may have ended.
  EXPECT_EQ(tweens.RunningCount(), 300u);
}

}  // namespace
