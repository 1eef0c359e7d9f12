// `swarm N... [--frames F] [--repeat R]`: runs the crowd scenario for each N (60 warm-up frames,
// then F, 600 by default), R times each, the sizes in turn, and prints each size's median cost
// per frame with its spread (wall clock) and its processor time, what the crowd did (the entries
// heard, a hash of where each member ends), then every size against the first.
// Fewer frames keep runs under an instruction-counting profiler short; more repeats steady the
// figures on a shared machine.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "support/Repeats.h"
#include "swarm_main/SwarmScenario.h"

int main(int argc, char** argv) {
  bench::RepeatArgs args;
  if (!args.Parse(argc, argv, {})) {
    std::fprintf(stderr, "usage: swarm N... [--frames F] [--repeat R] (all > 0)\n");
    return 2;
  }
  std::vector<swarm::Scenario::Outcome> outcomes(args.sizes.size());
  const auto samples = bench::Interleaved(args, [&](int n) {
    swarm::Scenario scenario(n);
    scenario.Frames(60);
    const bench::FrameCost cost = scenario.TimedCost(args.frames);
    const size_t i = static_cast<size_t>(std::find(args.sizes.begin(), args.sizes.end(), n) -
                                         args.sizes.begin());
    outcomes[i] = scenario.Result();
    return cost;
  });
  for (size_t i = 0; i < samples.size(); ++i) {
    std::printf("swarm n=%d frames=%d repeats=%d ", args.sizes[i], args.frames, args.repeats);
    samples[i].Print();
    std::printf(" entries=%ld where=%016llx\n", outcomes[i].entries,
                static_cast<unsigned long long>(outcomes[i].where));
  }
  bench::PrintRatios("swarm", args, samples);
  return 0;
}
