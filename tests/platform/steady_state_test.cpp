// A steady frame (pending timers, waiting routines, running tweens, no new objects) must make
// no heap allocation: a phone that allocates every frame stutters when the allocator hiccups.
#include <gtest/gtest.h>

#include "platform/counting_allocator.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"

namespace {

class Sleeper : public eng::Behaviour {
  ENG_COMPONENT(Sleeper)
 public:
  void Update() override { ++updates; }
  void Later() { ++fired; }
  eng::Routine Nap(float seconds) {
    co_await eng::WaitSeconds(seconds);
    ++woke;
  }
  int updates = 0;
  int fired = 0;
  int woke = 0;
};
const eng::OpTable& Sleeper::Ops() const {
  static const eng::OpTable t{eng::Op<&Sleeper::Later>("Later")};
  return t;
}

TEST(SteadyState, FrameWithTimersRoutinesAndTweensMakesNoAllocation) {
  eng::Engine engine;
  auto& tweens = engine.AddModule(std::make_unique<eng::TweenService>());
  std::vector<Sleeper*> sleepers;
  for (int i = 0; i < 1000; ++i) {
    auto& s = eng::GameObject::Create("S").AddComponent<Sleeper>();
    s.Invoke("Later", 100.0f + static_cast<float>(i));
    s.StartCoroutine(s.Nap(100.0f));
    sleepers.push_back(&s);
  }
  for (int i = 0; i < 100; ++i)
    tweens.FillTo(eng::GameObject::Create("I").AddComponent<eng::Image>(), 1.0f, 50.0f);
  engine.Frame(1.0f / 60);  // first frame runs Start and settles any lazy storage

  counting_allocator::Start();
  for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60);
  EXPECT_EQ(counting_allocator::Stop(), 0);
  EXPECT_EQ(engine.scheduler().TimerCount(), 1000u);
  EXPECT_EQ(engine.scheduler().RoutineCount(), 1000u);
  EXPECT_EQ(tweens.RunningCount(), 100u);
  EXPECT_EQ(sleepers.front()->updates, 121);
}

}  // namespace
