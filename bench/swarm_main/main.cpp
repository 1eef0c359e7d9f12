// `swarm N... [--frames F] [--repeat R]`: runs the crowd scenario for each N (60 warm-up frames,
// then F, 600 by default), R times each, the sizes in turn, and prints each size's median cost
// per frame with its spread (wall clock) and its processor time, then every size against the first.
// Fewer frames keep runs under an instruction-counting profiler short; more repeats steady the
// figures on a shared machine.
#include <cstdio>

#include "support/Repeats.h"
#include "swarm_main/SwarmScenario.h"

int main(int argc, char** argv) {
  bench::RepeatArgs args;
  if (!args.Parse(argc, argv, {})) {
    std::fprintf(stderr, "usage: swarm N... [--frames F] [--repeat R] (all > 0)\n");
    return 2;
  }
  const auto samples = bench::Interleaved(args, [&](int n) {
    swarm::Scenario scenario(n);
    scenario.Frames(60);
    return scenario.TimedCost(args.frames);
  });
  for (size_t i = 0; i < samples.size(); ++i) {
    std::printf("swarm n=%d frames=%d repeats=%d ", args.sizes[i], args.frames, args.repeats);
    samples[i].Print();
    std::printf("\n");
  }
  bench::PrintRatios("swarm", args, samples);
  return 0;
}
