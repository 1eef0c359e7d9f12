// Animator parameters, state machine transitions, track sampling and pose, key-frame events
// and pausing, driven frame by frame through the engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"

namespace {

// Steps animators through the engine at a fixed frame time and checks the states they reach, the
// poses they write and the events they send. A test builds a controller from parameters, states
// and transitions, hands it to Make, then sets parameters and runs frames before looking at the
// result. Recorder sits on the same object as the animator and keeps the event calls in order,
// while the fixture's log capture holds the warnings. Frame counts stand for time throughout: 15
// frames are a quarter of a second.
constexpr float kDt = 1.0f / 60;

// Receives animation events and writes down each call.
class Recorder final : public eng::Behaviour {
  ENG_COMPONENT(Recorder)
 public:
  void Step() { calls.push_back("Step"); }
  void Hit(int n) { calls.push_back("Hit" + std::to_string(n)); }
  std::vector<std::string> calls;
};
// The strings in this table are the names clip events call, so a new receiver method needs an
// entry here too. An event added as "Hit" with 2 runs Hit(2) and is recorded as "Hit2".
const eng::OpTable& Recorder::Ops() const {
  static const eng::OpTable table{eng::Op<&Recorder::Step>("Step"), eng::Op<&Recorder::Hit>("Hit")};
  return table;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // Some tests provoke warnings on purpose. The switch is static and outlives the fixture, so the
  // destructor has to turn it back on for the tests that follow.
  AnimatorTest() { eng::Log::SetStderrEnabled(false); }
  ~AnimatorTest() override { eng::Log::SetStderrEnabled(true); }
  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  // The object's name matters: the warning tests search the log for "Monster". The game object
  // holds the animator, so callers keep only a reference.
  eng::Animator& Make(std::shared_ptr<eng::AnimatorController> c) {
    auto& o = eng::GameObject::Create("Monster");
    auto& a = o.AddComponent<eng::Animator>();
    a.SetController(std::move(c));
    return a;
  }
  eng::Engine engine;
  eng::LogCapture log;
};

std::shared_ptr<eng::AnimationClip> Clip(const char* name, float length, bool loop) {
  return std::make_shared<eng::AnimationClip>(name, length, loop);
}

TEST_F(AnimatorTest, ParametersByNameAndIdAndUnknownOnesWarnOnce) {
  auto c = std::make_shared<eng::AnimatorController>();
  c->AddParameter("Speed", eng::AnimatorParameterType::Float);
  c->AddParameter("Grounded", eng::AnimatorParameterType::Bool);
  c->AddParameter("Combo", eng::AnimatorParameterType::Int);
  c->AddParameter("Jump", eng::AnimatorParameterType::Trigger);
  c->AddState("Idle", nullptr);
  auto& a = Make(c);
  const int speed = eng::Animator::StringToHash("Speed");
  EXPECT_EQ(speed, eng::Animator::StringToHash("Speed"));
  // Names are case-sensitive, so a parameter must be spelled exactly as it was added.
  EXPECT_NE(speed, eng::Animator::StringToHash("speed"));
  a.SetFloat(speed, 2.5f);
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 2.5f);
  a.SetBool("Grounded", true);
  EXPECT_TRUE(a.GetBool(eng::Animator::StringToHash("Grounded")));
  a.SetInteger("Combo", 3);
  EXPECT_EQ(a.GetInteger("Combo"), 3);
  a.SetTrigger("Jump");
  // A trigger reads as a bool: true from SetTrigger until it is reset or a transition uses it.
  EXPECT_TRUE(a.GetBool("Jump"));
  a.ResetTrigger("Jump");
  EXPECT_FALSE(a.GetBool("Jump"));

  a.SetFloat("Sped", 1.0f);
  a.SetFloat("Sped", 2.0f);
  a.SetBool("Speed", true);  // wrong type
  // The two writes to "Sped" share one warning and the wrong type adds the second; the rejected
  // write leaves Speed at 2.5.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains("Monster"));
  EXPECT_TRUE(log.Contains("'Sped'"));
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 2.5f);
}

TEST_F(AnimatorTest, TransitionsFollowConditionsExitTimesAndConsumeTriggers) {
  auto c = std::make_shared<eng::AnimatorController>();
  const int speed = eng::Animator::StringToHash("Speed");
  const int attack = eng::Animator::StringToHash("Attack");
  const int mode = eng::Animator::StringToHash("Mode");
  c->AddParameter("Speed", eng::AnimatorParameterType::Float);
  c->AddParameter("Attack", eng::AnimatorParameterType::Trigger);
  c->AddParameter("Mode", eng::AnimatorParameterType::Int);
  const int idle = c->AddState("Idle", Clip("idle", 1, true));
  const int run = c->AddState("Run", Clip("run", 1, true));
  const int punch = c->AddState("Punch", Clip("punch", 0.5f, false), 1, false);
  const int taunt = c->AddState("Taunt", Clip("taunt", 1, false), 1, false);
  c->AddTransition(idle, run).conditions = {{speed, eng::ConditionMode::Greater, 0.1f}};
  c->AddTransition(run, idle).conditions = {{speed, eng::ConditionMode::Less, 0.1f}};
  // This transition has no source state, so the trigger can start the punch from whichever state
  // is current.
  c->AddAnyStateTransition(punch).conditions = {{attack, eng::ConditionMode::If, 0}};
  // With no conditions, the exit time alone releases the punch. It is measured in clip lengths, so
  // 1.0 on a 0.5 s clip means 30 frames.
  auto& back = c->AddTransition(punch, idle);
  back.hasExitTime = true;
  back.exitTime = 1.0f;
  c->AddTransition(idle, taunt).conditions = {{mode, eng::ConditionMode::Equals, 2}};
  auto& a = Make(c);

  Frames(1);
  EXPECT_TRUE(a.IsInState("Idle"));
  a.SetFloat(speed, 1.0f);
  Frames(1);
  EXPECT_TRUE(a.IsInState("Run"));
  a.SetFloat(speed, 0.0f);
  Frames(1);
  EXPECT_TRUE(a.IsInState("Idle"));

  a.SetTrigger(attack);
  Frames(1);
  EXPECT_TRUE(a.IsInState("Punch"));
  EXPECT_FALSE(a.GetBool(attack));  // consumed by the transition that used it
  Frames(20);                       // 0.33 s of a 0.5 s clip: before its exit time
  EXPECT_TRUE(a.IsInState("Punch"));
  // Together with the 20 frames above this makes 32, or 0.53 s, just past the end of the punch.
  Frames(12);
  EXPECT_TRUE(a.IsInState("Idle"));  // once, not again: the trigger is gone
  Frames(40);
  EXPECT_TRUE(a.IsInState("Idle"));

  // A value of 1 must not satisfy Equals 2, which tells an exact match from a mere nonzero test.
  a.SetInteger(mode, 1);
  Frames(1);
  EXPECT_TRUE(a.IsInState("Idle"));
  a.SetInteger(mode, 2);
  Frames(1);
  EXPECT_TRUE(a.IsInState("Taunt"));
  (void)taunt;
}

TEST_F(AnimatorTest, TracksInterpolateLinearAndSmoothAndLoop) {
  eng::AnimationTrack linear;
  linear.keys = {{0, {0, 0, 0, 0}}, {1, {10, 0, 0, 0}}, {2, {10, 20, 0, 0}}};
  EXPECT_FLOAT_EQ(linear.Sample(0.25f).x, 2.5f);
  EXPECT_FLOAT_EQ(linear.Sample(1.5f).y, 10.0f);
  EXPECT_FLOAT_EQ(linear.Sample(-1).x, 0.0f);  // held outside the keys
  EXPECT_FLOAT_EQ(linear.Sample(9).y, 20.0f);
  eng::AnimationTrack smooth = linear;
  smooth.interpolation = eng::KeyInterpolation::Smooth;
  EXPECT_FLOAT_EQ(smooth.Sample(1.0f).x, 10.0f);  // passes through its keys
  // The slope at the middle key is (10 - 0) / 2 = 5, so the curve leaves it still rising although
  // the next key also holds 10.
  EXPECT_GT(smooth.Sample(1.5f).x, 10.0f);        // Catmull-Rom overshoots a corner
  eng::AnimationTrack two;
  two.interpolation = eng::KeyInterpolation::Smooth;
  two.keys = {{0, {0, 0, 0, 0}}, {1, {1, 0, 0, 0}}};
  // With only two keys the slope is zero at both ends: 3 * 0.25^2 - 2 * 0.25^3 = 0.1875 - 0.03125
  // = 0.15625.
  EXPECT_NEAR(two.Sample(0.25f).x, 0.15625f, 1e-5f);  // smoothstep
  EXPECT_NEAR(two.Sample(0.5f).x, 0.5f, 1e-5f);

  auto clip = Clip("swing", 1, true);
  clip->AddTrack("Arm", eng::TrackProperty::Position).keys = {{0, {0, 0, 0, 0}}, {1, {4, 0, 0, 0}}};
  clip->AddTrack("Arm", eng::TrackProperty::EulerRotation).keys = {{0, {0, 0, 0, 0}},
                                                                   {1, {0, 90, 0, 0}}};
  auto c = std::make_shared<eng::AnimatorController>();
  c->AddState("Swing", clip);
  auto& a = Make(c);
  // The tracks find this child by its name, so it has to exist under the animator's object before
  // the frames that pose it.
  auto& arm = eng::GameObject::Create("Arm", &a.gameObject());
  // A quarter of the one-second clip: 4 * 0.25 = 1 for the position and 90 * 0.25 = 22.5 degrees.
  Frames(15);
  EXPECT_NEAR(arm.transform().localPosition.x, 1.0f, 1e-3f);
  EXPECT_NEAR(arm.transform().localEulerAngles().y, 22.5f, 1e-2f);
  Frames(60);  // a loop later: the same phase
  EXPECT_NEAR(arm.transform().localPosition.x, 1.0f, 1e-3f);
  // Normalized time keeps counting whole passes instead of wrapping: 75 frames of a one-second
  // clip give 1.25.
  EXPECT_NEAR(a.normalizedTime(), 1.25f, 1e-3f);
}

TEST_F(AnimatorTest, EventsFireOncePerPassInOrderEvenWhenAFrameSkipsPasses) {
  auto clip = Clip("walk", 1, true);
  // The events are added out of time order on purpose; they must still fire by their time in the
  // clip.
  clip->AddEvent(0.5f, "Hit", 2);
  clip->AddEvent(0.25f, "Step");
  clip->AddEvent(0.0f, "Hit", 0);
  auto c = std::make_shared<eng::AnimatorController>();
  c->AddState("Walk", clip);
  auto& a = Make(c);
  auto& rec = a.gameObject().AddComponent<Recorder>();
  Frames(1);
  EXPECT_EQ(rec.calls, std::vector<std::string>{"Hit0"});
  Frames(30);  // to 0.52 s
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"Hit0", "Step", "Hit2"}));
  rec.calls.clear();
  // The step crosses 1.0, 1.25, 1.5, 2.0, 2.25 and 2.5 s, hence six calls, with the event at 0
  // firing again at each wrap.
  engine.Frame(2.0f);  // 0.52 s -> 2.52 s: two whole passes in one frame
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"Hit0", "Step", "Hit2", "Hit0", "Step", "Hit2"}));
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

TEST_F(AnimatorTest, AnEventWithoutReceiverWarnsOnceNamingTheObject) {
  auto clip = Clip("roar", 0.5f, true);
  clip->AddEvent(0.1f, "RoarSound");
  auto c = std::make_shared<eng::AnimatorController>();
  c->AddState("Roar", clip);
  Make(c);
  // Two seconds are four passes of the clip, so the event comes due four times but may warn only
  // once.
  Frames(120);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("Monster"));
  EXPECT_TRUE(log.Contains("RoarSound"));
}

TEST_F(AnimatorTest, DeactivatingTheObjectPausesItAndReactivatingStartsFromTheEntryState) {
  auto clip = Clip("idle", 1, true);
  clip->AddEvent(0.5f, "Step");
  auto c = std::make_shared<eng::AnimatorController>();
  c->AddState("Idle", clip);
  auto& a = Make(c);
  auto& rec = a.gameObject().AddComponent<Recorder>();
  Frames(15);
  a.gameObject().SetActive(false);
  // A second of inactive frames would carry a running clip past its event at 0.5 s, so an empty
  // list shows that time stood still.
  Frames(60);
  EXPECT_TRUE(rec.calls.empty());
  a.gameObject().SetActive(true);
  EXPECT_NEAR(a.normalizedTime(), 0.0f, 1e-6f);
  // Resuming from the old 0.25 s would reach 0.58 s here and fire the event; a fresh start is only
  // at 0.33 s.
  Frames(20);
  EXPECT_TRUE(rec.calls.empty()) << "a fresh pass reaches the event only after half a second";
  Frames(15);
  EXPECT_EQ(rec.calls, std::vector<std::string>{"Step"});
}

TEST_F(AnimatorTest, CrossFadeBlendsThePose) {
  auto low = Clip("low", 1, true);
  // Each clip holds a single key, so its height is constant and the blended height depends on the
  // fade weight alone.
  low->AddTrack("", eng::TrackProperty::Position).keys = {{0, {0, 0, 0, 0}}};
  auto high = Clip("high", 1, true);
  high->AddTrack("", eng::TrackProperty::Position).keys = {{0, {0, 2, 0, 0}}};
  auto c = std::make_shared<eng::AnimatorController>();
  c->AddParameter("Up", eng::AnimatorParameterType::Bool);
  const int a0 = c->AddState("Low", low);
  const int a1 = c->AddState("High", high);
  c->AddTransition(a0, a1, 0.5f).conditions = {
      {eng::Animator::StringToHash("Up"), eng::ConditionMode::If, 0}};
  auto& a = Make(c);
  a.SetBool("Up", true);
  Frames(1);
  EXPECT_TRUE(a.IsInTransition());
  Frames(15);  // a quarter second into a half-second fade
  // Halfway through the fade the height is 0.5 * 0 + 0.5 * 2 = 1. The tolerance covers the extra
  // frame that started the fade, which would add about 0.07.
  EXPECT_NEAR(a.transform().localPosition.y, 1.0f, 0.1f);
  Frames(30);
  EXPECT_TRUE(a.IsInState("High"));
  EXPECT_NEAR(a.transform().localPosition.y, 2.0f, 1e-4f);
}

}  // namespace
