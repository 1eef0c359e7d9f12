// Crowd cost of the physics layer: our controller, sweeps against neighbours, trigger pairs.
// Goals on the reference machine: N = 200 at most 2.5 ms per frame, N = 800 at most 10 ms,
// and 800 costing at most 4.5 times 200 (no worse than linear growth).
#include <benchmark/benchmark.h>

#include "swarm_main/SwarmScenario.h"

namespace {

void BM_Swarm(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  swarm::Scenario scenario(n);
  scenario.Frames(60);
  double us = 0.0;
  for (auto _ : state) us = scenario.TimedFrames(600);
  state.counters["us_per_frame"] = us;
  state.counters["n"] = n;
}

BENCHMARK(BM_Swarm)->Arg(10)->Arg(50)->Arg(200)->Arg(800)->Iterations(1)->Unit(
    benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
