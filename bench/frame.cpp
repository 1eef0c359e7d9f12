// What one frame costs the engine: the per-behaviour overhead of Update dispatch, and a steady
// frame full of pending timers, waiting routines and running tweens.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"

namespace {

constexpr float kDt = 1.0f / 60;

class EmptyUpdate : public eng::Behaviour {
  ENG_COMPONENT(EmptyUpdate)
 public:
  void Update() override {}
};
const eng::OpTable& EmptyUpdate::Ops() const {
  static const eng::OpTable t;
  return t;
}

class Waiter : public eng::Behaviour {
  ENG_COMPONENT(Waiter)
 public:
  void Never() {}
  eng::Routine Sleep() { co_await eng::WaitSeconds(1e6f); }
};
const eng::OpTable& Waiter::Ops() const {
  static const eng::OpTable t{eng::Op<&Waiter::Never>("Never")};
  return t;
}

void EmptyUpdates(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  eng::Engine engine;
  for (int i = 0; i < count; ++i) eng::GameObject::Create("B").AddComponent<EmptyUpdate>();
  engine.Frame(kDt);  // runs every Start once
  for (auto _ : state) engine.Frame(kDt);
  state.counters["per_behaviour"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(EmptyUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

void SteadyFrame(benchmark::State& state) {
  eng::Log::SetStderrEnabled(false);
  eng::Engine engine;
  auto& tweens = engine.AddModule(std::make_unique<eng::TweenService>());
  for (int i = 0; i < 1000; ++i) {
    auto& w = eng::GameObject::Create("W").AddComponent<Waiter>();
    w.Invoke("Never", 1e6f);
    w.StartCoroutine(w.Sleep());
  }
  std::vector<eng::Image*> images;
  for (int i = 0; i < 100; ++i)
    images.push_back(&eng::GameObject::Create("I").AddComponent<eng::Image>());
  engine.Frame(kDt);
  for (auto _ : state) {
    state.PauseTiming();
    // Keep 100 tweens running: restart them whenever they would finish.
    if (tweens.RunningCount() < 100)
      for (auto* img : images) tweens.FillTo(*img, img->fillAmount() > 0.5f ? 0 : 1, 1000.0f);
    state.ResumeTiming();
    engine.Frame(kDt);
  }
}
BENCHMARK(SteadyFrame)->Unit(benchmark::kMicrosecond);

// Tearing down a scene of N objects, half of them children of one parent and half roots, each
// with a behaviour not yet started (as a freshly built menu of N level buttons is): the time
// per object should not grow with N.
void DestroyMany(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    eng::Engine engine;
    auto& parent = eng::GameObject::Create("List");
    std::vector<eng::GameObject*> roots;
    for (int i = 0; i < count / 2; ++i) {
      eng::GameObject::Create("Row", &parent).AddComponent<EmptyUpdate>();
      roots.push_back(&eng::GameObject::Create("Root"));
      roots.back()->AddComponent<EmptyUpdate>();
    }
    state.ResumeTiming();
    eng::Destroy(parent);
    for (auto* r : roots) eng::Destroy(*r);
    engine.Frame(kDt);
  }
  state.counters["per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(DestroyMany)->Arg(5000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
