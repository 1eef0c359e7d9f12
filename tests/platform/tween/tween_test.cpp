// The tween service on game time: fill and text tweens, replacement, destroyed targets, time
// scale, and the easing curves' endpoints.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/counting_allocator.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TextReveal.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Steps a real engine at 60 frames a second and checks the fill, text and float tweens of the
// service registered in it as a module. A test starts tweens on live components, runs a counted
// number of frames, then reads the target's value and the number still running. Durations are
// whole numbers of frames, so an end can be pinned to one exact frame. The later tests need no
// engine: they call the text reveal and easing functions directly with a given progress.
constexpr float kDt = 1.0f / 60;

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : tweens(engine.AddModule(std::make_unique<eng::TweenService>())) {}
  // The time scale is set through a static call and so outlives this fixture's engine. Without the
  // reset, a test that stopped early with the scale at 0 would freeze every tween in the tests
  // after it.
  void TearDown() override { eng::Time::SetTimeScale(1); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  eng::Image& MakeImage(float fill) {
    auto& image = eng::GameObject::Create("Bar").AddComponent<eng::Image>();
    image.SetFillAmount(fill);
    return image;
  }
  eng::Text& MakeText(const char* content) {
    auto& text = eng::GameObject::Create("Label").AddComponent<eng::Text>();
    text.SetText(content);
    return text;
  }

  // Must stay declared before the reference below: members are built in declaration order, and the
  // constructor calls AddModule on the engine to get that reference.
  eng::Engine engine;
  eng::TweenService& tweens;
};

TEST_F(TweenTest, FillReachesItsEndAfterItsDurationFollowingOutQuad) {
  auto& bar = MakeImage(0.2f);
  EXPECT_EQ(eng::TweenService::Current(), &tweens);
  tweens.FillTo(bar, 1.0f, 0.5f);
  EXPECT_EQ(tweens.RunningCount(), 1u);
  Frames(15);  // half of 0.5 s: OutQuad has covered 3/4 of the way
  EXPECT_NEAR(bar.fillAmount(), 0.2f + 0.8f * 0.75f, 1e-4f);
  // Frame 29 of 30: OutQuad is at 1 - (1/30)^2, about 0.9989, so the fill is just under 1. The
  // next frame must both land exactly on 1 and drop the tween from the count.
  Frames(14);
  EXPECT_LT(bar.fillAmount(), 1.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f);
  EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
  auto& bar = MakeImage(0);
  tweens.FillTo(bar, 1.0f, 1.0f);
  Frames(5);
  eng::Destroy(bar.gameObject());
  // Two frames, because a tween may still run in the frame its target is destroyed; the float
  // tween test below counts that last call.
  Frames(2);
  EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweens) {
  auto& bar = MakeImage(0);
  tweens.FillTo(bar, 1.0f, 1.0f, eng::Ease::Linear);
  Frames(30);
  const float half = bar.fillAmount();
  EXPECT_NEAR(half, 0.5f, 1e-4f);
  eng::Time::SetTimeScale(0);
  // The frozen frames must not count towards the duration: the fill stays exactly equal, and the
  // 30 frames after the scale returns are just enough to finish the 60-frame tween.
  Frames(100);
  EXPECT_EQ(bar.fillAmount(), half);
  eng::Time::SetTimeScale(1);
  Frames(30);
  EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f);
}

TEST_F(TweenTest, NewTweenOnTheSameTargetReplacesTheOld) {
  auto& bar = MakeImage(0);
  auto& other = MakeImage(0);
  tweens.FillTo(bar, 1.0f, 1.0f, eng::Ease::Linear);
  tweens.FillTo(other, 1.0f, 1.0f, eng::Ease::Linear);
  Frames(30);
  tweens.FillTo(bar, 0.0f, 0.25f, eng::Ease::Linear);  // from 0.5 back down
  EXPECT_EQ(tweens.RunningCount(), 2u);
  Frames(15);
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.0f);
  // This brings the total to 75 frames, past frame 60 where the first tween would have ended. Had
  // it survived the replacement, it would have pulled the bar up to 1.
  Frames(30);
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.0f) << "the old tween must not come back";
  EXPECT_FLOAT_EQ(other.fillAmount(), 1.0f);
}

TEST_F(TweenTest, ZeroDurationSetsAtOnceAndKillStopsWhereItIs) {
  auto& bar = MakeImage(0);
  tweens.FillTo(bar, 1.0f, 1.0f);
  // No frame runs between this call and the checks, so a zero duration has to write the value
  // inside the call itself, and also end the tween started on the line before.
  tweens.FillTo(bar, 0.4f, 0.0f);
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.4f);
  EXPECT_EQ(tweens.RunningCount(), 0u) << "the running tween was replaced";
  tweens.FillTo(bar, 1.0f, 1.0f, eng::Ease::Linear);
  Frames(6);
  tweens.Kill(bar);
  EXPECT_FALSE(tweens.IsTweening(bar));
  const float stopped = bar.fillAmount();
  Frames(10);
  EXPECT_EQ(bar.fillAmount(), stopped);
  // Six of 60 frames cover a tenth of the way from 0.4 to 1, so the bar stops at 0.46. Kill
  // neither finishes the tween nor puts the start value back.
  EXPECT_NEAR(stopped, 0.4f + 0.6f * 0.1f, 1e-4f);
}

TEST_F(TweenTest, TextIsWrittenOutOverTheOldText) {
  auto& label = MakeText("abcdef");
  tweens.TextTo(label, "XYZ", 1.0f);
  Frames(30);
  EXPECT_EQ(label.text(), "XYcd");
  Frames(30);
  EXPECT_EQ(label.text(), "XYZ");
  EXPECT_EQ(tweens.RunningCount(), 0u);
  tweens.TextTo(label, "done", 0);
  EXPECT_EQ(label.text(), "done");
}

// Starting a fill must not count as replacing the text tween, although both targets sit on the
// same game object.
TEST_F(TweenTest, TextAndFillOfOneObjectRunSideBySide) {
  auto& label = MakeText("0");
  auto& bar = label.gameObject().AddComponent<eng::Image>();
  tweens.TextTo(label, "100", 0.5f);
  tweens.FillTo(bar, 0.0f, 0.5f);
  EXPECT_EQ(tweens.RunningCount(), 2u);
  Frames(30);
  EXPECT_EQ(label.text(), "100");
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.0f);
}

TEST_F(TweenTest, FloatTweenCallsItsSetterUntilItsOwnerIsGone) {
  auto& owner = MakeImage(0);
  std::vector<float> seen;
  tweens.FloatTo(
      &owner, [&](float v) { seen.push_back(v); }, 10, 20, 4 * kDt, eng::Ease::Linear);
  Frames(6);
  // The setter runs once per frame with 12.5, 15, 17.5 and 20. Six frames ran but only four calls
  // came, so there is no call when the tween starts and none after it ends.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_NEAR(seen[1], 15, 1e-3f);
  EXPECT_FLOAT_EQ(seen[3], 20);

  // Channels: the same channel replaces, other channels and -1 run alongside.
  int a = 0, b = 0, c = 0;
  tweens.FloatTo(
      &owner, [&](float) { ++a; }, 0, 1, 1, eng::Ease::Linear, 1);
  tweens.FloatTo(
      &owner, [&](float) { ++b; }, 0, 1, 1, eng::Ease::Linear, 2);
  tweens.FloatTo(
      &owner, [&](float) { ++c; }, 0, 1, 1, eng::Ease::Linear, 1);
  tweens.FloatTo(
      &owner, [&](float) {}, 0, 1, 1);
  // Four were started, but the third took over channel 1 from the first before any frame ran,
  // which is why a stays at 0 below.
  EXPECT_EQ(tweens.RunningCount(), 3u);
  Frames(2);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 2);
  eng::Destroy(owner.gameObject());
  Frames(2);
  EXPECT_EQ(tweens.RunningCount(), 0u);
  EXPECT_EQ(b, 3) << "runs in the frame the owner is destroyed, not after";
}

TEST_F(TweenTest, PoolGrowsPastItsReserve) {
  std::vector<eng::Image*> bars;
  for (int i = 0; i < 600; ++i) {
    bars.push_back(&MakeImage(0));
    tweens.FillTo(*bars.back(), 1.0f, 0.1f);
  }
  EXPECT_EQ(tweens.RunningCount(), 600u);
  // 0.1 s is six frames, so all 600 tweens end in the same update, which also tries removing many
  // at once.
  Frames(6);
  EXPECT_EQ(tweens.RunningCount(), 0u);
  for (auto* bar : bars) EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
}

TEST_F(TweenTest, RunningTextTweensReuseTheirStorage) {
  // Longer than any short-string buffer, so a fresh string per frame would show.
  const std::string from(40, 'a');
  // The tags make the reveal do its full work each frame, copying the opening tag and adding the
  // closing one, so that path is held to no allocation too.
  const std::string to = "<b>" + std::string(40, 'Z') + "</b>";
  std::vector<eng::Text*> labels;
  for (int i = 0; i < 20; ++i) {
    labels.push_back(&MakeText(from.c_str()));
    tweens.TextTo(*labels.back(), to, 2.0f);
  }
  Frames(2);  // the scratch strings grow to their size here
  counting_allocator::Start();
  // Frames 3 to 102 of 120: the counted stretch leaves out both the start and the end of the
  // tweens, and the 30 frames after it carry them past the end.
  Frames(100);
  EXPECT_EQ(counting_allocator::Stop(), 0);
  EXPECT_EQ(tweens.RunningCount(), 20u);
  Frames(30);
  EXPECT_EQ(labels.front()->text(), to);
}

struct RevealCase {
  const char* from;
  const char* to;
  float progress;
  const char* shown;
};

// New characters fill in from the left and the old text shows on from the place after them. For
// "héllo" to "€uro" at 0.5, 2 of 4 new characters are shown, then the old text from its third
// character, giving "€ullo".
const RevealCase kReveal[] = {
    {"abcdef", "XYZ", 0.0f, "abcdef"},
    {"abcdef", "XYZ", 0.5f, "XYcd"},  // 2 of 3 new, old shrinks in step: 6 - 6*2/3 = 2 kept
    {"abcdef", "XYZ", 0.9f, "XYZ"},
    {"abcdef", "XYZ", 1.0f, "XYZ"},
    {"ab", "WXYZ", 0.25f, "Wb"},
    {"ab", "WXYZ", 0.5f, "WX"},
    {"", "1000", 0.5f, "10"},
    {"12.5", "", 0.5f, "12"},
    // Code points, not bytes: "é" and "€" are one character each.
    {"héllo", "€uro", 0.5f, "€ullo"},
    {"ab", "日本語", 0.34f, "日b"},
    // Tags are copied whole and never cut; an open tag is closed; old tags are dropped.
    {"old", "<b>NEW</b>", 0.34f, "<b>N</b>ld"},
    {"old", "<b>NEW</b>", 0.0f, "old"},
    {"old", "<color=#ff0000>NEW</color>!", 0.5f, "<color=#ff0000>NE</color>d"},
    {"1234", "<b>AB</b>CD", 0.5f, "<b>AB</b>34"},
    {"<i>12</i>34", "WXYZ", 0.25f, "W234"},
    {"x", "<b><i>AB</i></b>", 0.5f, "<b><i>A</i></b>"},
    {"x", "A<quad>B", 0.5f, "A<qu"},  // an unknown tag is text, as the renderer draws it
    {"x", "a < b", 0.6f, "a <"},      // a lone "<" is a character
    {"abc", "<b>AB</b>", 1.0f, "<b>AB</b>"},
};

TEST(TweenText, RevealRuleTable) {
  // One string serves every row, so a call that added to the old content instead of replacing it
  // would fail from the second row on.
  std::string out;
  for (const RevealCase& c : kReveal) {
    eng::RevealText(c.from, c.to, c.progress, out);
    EXPECT_EQ(out, c.shown) << "'" << c.from << "' -> '" << c.to << "' at " << c.progress;
  }
  // Tags count for nothing and "€" counts once despite its three bytes, leaving h, €, l, l and o.
  EXPECT_EQ(eng::VisibleLength("<b>h€</b>llo"), 5u);
}

TEST(TweenText, TagsAreNeverCutAtAnyProgress) {
  const std::string to = "<color=#ffcc00>Level</color> <size=40>12</size>";
  std::string out;
  for (int i = 0; i <= 100; ++i) {
    eng::RevealText("old text", to, static_cast<float>(i) / 100, out);
    // Depth is the number of "<" minus the number of ">" so far. A tag cut short would leave it at
    // 1 when the string ends. This works only because neither text holds a lone "<" or ">".
    int depth = 0;
    for (char ch : out) {
      if (ch == '<') ++depth;
      if (ch == '>') --depth;
      ASSERT_TRUE(depth == 0 || depth == 1) << out;
    }
    EXPECT_EQ(depth, 0) << out;
    // Every opened tag is closed in what is shown.
    EXPECT_EQ(out.find("<color") != std::string::npos, out.find("</color>") != std::string::npos)
        << out;
    EXPECT_EQ(out.find("<size") != std::string::npos, out.find("</size>") != std::string::npos)
        << out;
  }
}

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOne) {
  // A curve that returns to 0, as Punch does, cannot be in this list, since each entry must give
  // exactly 1 at the end. Progress outside 0 to 1 must clamp to the nearer end.
  for (eng::Ease e : eng::kAllEases) {
    EXPECT_EQ(eng::Evaluate(e, 0.0f), 0.0f) << static_cast<int>(e);
    EXPECT_EQ(eng::Evaluate(e, 1.0f), 1.0f) << static_cast<int>(e);
    EXPECT_EQ(eng::Evaluate(e, -1.0f), 0.0f) << static_cast<int>(e);
    EXPECT_EQ(eng::Evaluate(e, 2.0f), 1.0f) << static_cast<int>(e);
    // Continuous at the ends: just inside, the curve is close to its endpoint. The circular
    // curves meet one end vertically (sqrt(2e-4) away at 1e-4), so they get twice the room.
    const float room = e == eng::Ease::InCirc || e == eng::Ease::OutCirc ? 2e-2f : 1e-2f;
    EXPECT_NEAR(eng::Evaluate(e, 1e-4f), 0.0f, room) << static_cast<int>(e);
    EXPECT_NEAR(eng::Evaluate(e, 1 - 1e-4f), 1.0f, room) << static_cast<int>(e);
  }
}

TEST(TweenEase, MidpointsMatchTheFormulas) {
  EXPECT_FLOAT_EQ(eng::Evaluate(eng::Ease::Linear, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(eng::Evaluate(eng::Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(eng::Evaluate(eng::Ease::OutQuad, 0.5f), 0.75f);
  // The in-out curves are sampled at a quarter because symmetry puts them at 0.5 in the middle
  // whatever their power: here 2 * 0.25^2 = 0.125.
  EXPECT_FLOAT_EQ(eng::Evaluate(eng::Ease::InOutQuad, 0.25f), 0.125f);
  EXPECT_FLOAT_EQ(eng::Evaluate(eng::Ease::InCubic, 0.5f), 0.125f);
  EXPECT_FLOAT_EQ(eng::Evaluate(eng::Ease::OutCubic, 0.5f), 0.875f);
  EXPECT_FLOAT_EQ(eng::Evaluate(eng::Ease::InOutCubic, 0.5f), 0.5f);
  EXPECT_NEAR(eng::Evaluate(eng::Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
  EXPECT_GT(eng::Evaluate(eng::Ease::OutBack, 0.7f), 1.0f) << "overshoots";
  // The usual bounce curve starts as 7.5625 * t^2, and 7.5625 is 2.75 squared, so it first touches
  // 1 at t = 1/2.75.
  EXPECT_NEAR(eng::Evaluate(eng::Ease::OutBounce, 1 / 2.75f), 1.0f, 1e-5f) << "first bounce";
}

}  // namespace
