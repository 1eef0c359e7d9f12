// `swarm N... [--frames F] [--repeat R]`: runs the crowd scenario for each N (60 warm-up frames,
// then F, 600 by default), R times each, the sizes in turn, and prints each size's median cost
// per frame with its spread (wall clock) and its processor time, the heap allocations per timed
// frame, what the crowd did (the entries heard, a hash of where each member ends), then every
// size against the first.
// Fewer frames keep runs under an instruction-counting profiler short; more repeats steady the
// figures on a shared machine.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "support/CountingNew.h"
#include "support/Repeats.h"
#include "swarm_main/SwarmScenario.h"

int main(int argc, char** argv) {
  bench::RepeatArgs args;
  if (!args.Parse(argc, argv, {})) {
    std::fprintf(stderr, "usage: swarm N... [--frames F] [--repeat R] (all > 0)\n");
    return 2;
  }
  std::vector<swarm::Scenario::Outcome> outcomes(args.sizes.size());
  std::vector<long> allocations(args.sizes.size(), 0);  // the most of any repeat
  const auto samples = bench::Interleaved(args, [&](int n) {
    swarm::Scenario scenario(n);
    scenario.Frames(60);
    const long before = bench::allocations.load();
    const bench::FrameCost cost = scenario.TimedCost(args.frames);
    const size_t i = static_cast<size_t>(std::find(args.sizes.begin(), args.sizes.end(), n) -
                                         args.sizes.begin());
    allocations[i] = std::max(allocations[i], bench::allocations.load() - before);
    outcomes[i] = scenario.Result();
    return cost;
  });
  for (size_t i = 0; i < samples.size(); ++i) {
    std::printf("swarm n=%d frames=%d repeats=%d ", args.sizes[i], args.frames, args.repeats);
    samples[i].Print();
    std::printf(" allocs_per_frame=%.2f entries=%ld where=%016llx\n",
                static_cast<double>(allocations[i]) / args.frames, outcomes[i].entries,
                static_cast<unsigned long long>(outcomes[i].where));
  }
  bench::PrintRatios("swarm", args, samples);
  return 0;
}
