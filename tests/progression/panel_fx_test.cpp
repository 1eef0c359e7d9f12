// The display effects with and without the services behind them: with a tween service values
// move over time, without one they land at once; without a sound manager nothing plays.
#include "progression/PanelFx.h"
#include "progression_fixture.h"

namespace progression_test {
namespace {

using PanelFxTest = ProgressionTest;

TEST_F(PanelFxTest, TweensRunOverTheirDuration) {
  auto& bar = MakeImage("bar");
  auto& text = MakeText("text");
  bar.SetFillAmount(0);
  PanelFx::FillTo(bar, 1, 0.5f);
  PanelFx::TextTo(text, "610", 0.5f);
  RunFor(0.25);
  EXPECT_GT(bar.fillAmount(), 0.0f);
  EXPECT_LT(bar.fillAmount(), 1.0f);
  EXPECT_NE(text.text(), "610");
  RunFor(0.3);
  EXPECT_EQ(bar.fillAmount(), 1.0f);
  EXPECT_EQ(text.text(), "610");
}

TEST_F(PanelFxTest, WithoutServicesValuesLandAtOnceAndNothingPlays) {
  engine_.reset();
  engine_.emplace();
  ASSERT_EQ(eng::TweenService::Current(), nullptr);
  ASSERT_EQ(SoundManager::instance(), nullptr);
  auto& bar = MakeImage("bar");
  auto& text = MakeText("text");
  bar.SetFillAmount(0);
  PanelFx::FillTo(bar, 0.15f, 0.5f);
  PanelFx::TextTo(text, "100", 0.5f);
  PanelFx::PlayXpGain();
  EXPECT_EQ(bar.fillAmount(), 0.15f);
  EXPECT_EQ(text.text(), "100");
  EXPECT_EQ(xpgains(), 0);
}

TEST_F(PanelFxTest, XpGainPlaysThroughTheSoundManager) {
  PanelFx::PlayXpGain();
  EXPECT_EQ(xpgains(), 1);
  SoundManager::instance()->Pause();  // the player's sound switch
  PanelFx::PlayXpGain();
  EXPECT_EQ(xpgains(), 1);
}

}  // namespace
}  // namespace progression_test
