// The easing rules the movement and camera are tuned with: half-to-even rounding to 3
// decimals, clamped lerp, angle wrap and clamp, and the spring's angle smoothing.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/controls/Smoothing.h"

namespace {

using eng::Smoothing;

TEST(Smoothing, RoundsToThreeDecimalsWithHalvesToEven) {
  struct Case {
    float in, out;
  };
  const Case cases[] = {
      // x 1000 lands exactly on a half for 1.0015, 0.0025, 0.0045 and 0.0005 in float.
      {1.0005f, 1.0f}, {1.0015f, 1.002f}, {0.0025f, 0.002f},   {0.0045f, 0.004f},
      {0.0005f, 0.0f}, {5.3346f, 5.335f}, {-1.0015f, -1.002f}, {0.0f, 0.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Smoothing::RoundTo3Decimals(c.in), c.out) << c.in;
}

TEST(Smoothing, LerpClampsItsFactor) {
  EXPECT_FLOAT_EQ(Smoothing::Lerp(2, 4, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(Smoothing::Lerp(2, 4, 3.0f), 4.0f);
  EXPECT_FLOAT_EQ(Smoothing::Lerp(2, 4, -1.0f), 2.0f);
}

TEST(Smoothing, ClampAngleWrapsOneTurnThenClamps) {
  struct Case {
    float angle, min, max, out;
  };
  const Case cases[] = {
      {190, -180, 180, 180},  {-200, -180, 180, -180}, {370, -180, 180, 10},
      {-370, -180, 180, -10}, {80, -30, 70, 70},       {-45, -30, 70, -30},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Smoothing::ClampAngle(c.angle, c.min, c.max), c.out) << c.angle;
}

TEST(Smoothing, SmoothDampAngleTakesTheShortWayAndSettles) {
  EXPECT_FLOAT_EQ(Smoothing::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Smoothing::DeltaAngle(10, 350), -20);
  float velocity = 0, angle = 350;
  for (int i = 0; i < 60; ++i)
    angle = Smoothing::SmoothDampAngle(angle, 10, velocity, 0.12f, 1.0f / 60);
  EXPECT_NEAR(angle, 370, 0.01f) << "goes up through 360, not down through 180";
  // A frame of no time (time scale 0) must leave the spring state usable.
  angle = Smoothing::SmoothDampAngle(angle, angle, velocity, 0.12f, 0.0f);
  EXPECT_TRUE(std::isfinite(velocity));
  EXPECT_NEAR(angle, 370, 0.01f);
}

}  // namespace
