// `fight N... [--frames F] [--repeat R] [--plain]`: runs the fight scenario for each N (60
// warm-up frames, then F, 600 by default), R times each, the sizes in turn, and prints each
// size's median cost per frame with its spread (wall clock) and its processor time, the heap
// allocations per timed frame and what happened in the timed frames (the same in every repeat: the
// run is deterministic), so a run shows that the fight was real; then every size against the first.
// `--plain` leaves the hit feedback out, for a comparison on the same build.
#include <cstdio>

#include "fight_main/FightScenario.h"
#include "support/CountingNew.h"
#include "support/Repeats.h"

namespace {

struct Sample {
  fight::Counts counts;
  long allocations = 0;
};

}  // namespace

int main(int argc, char** argv) {
  bench::RepeatArgs args;
  if (!args.Parse(argc, argv, {"--plain"})) {
    std::fprintf(stderr, "usage: fight N... [--frames F] [--repeat R] [--plain] (all > 0)\n");
    return 2;
  }
  const bool feedback = !args.Has("--plain");
  std::vector<Sample> last(args.sizes.size());
  const auto samples = bench::Interleaved(args, [&](int n) {
    fight::Scenario scenario(n, feedback);
    scenario.Frames(60);
    const fight::Counts before = scenario.counts;
    const long allocsBefore = bench::allocations.load();
    const bench::FrameCost cost = scenario.TimedCost(args.frames);
    Sample& s = last[static_cast<size_t>(std::find(args.sizes.begin(), args.sizes.end(), n) -
                                         args.sizes.begin())];
    s.allocations = std::max(s.allocations, bench::allocations.load() - allocsBefore);
    const fight::Counts& after = scenario.counts;
    s.counts = {after.hits - before.hits, after.deaths - before.deaths,
                after.respawns - before.respawns, after.entries - before.entries,
                after.shown - before.shown};
    return cost;
  });
  for (size_t i = 0; i < samples.size(); ++i) {
    const Sample& s = last[i];
    std::printf("fight n=%d frames=%d repeats=%d feedback=%s ", args.sizes[i], args.frames,
                args.repeats, feedback ? "on" : "off");
    samples[i].Print();
    std::printf(" allocs_per_frame=%.2f\n", static_cast<double>(s.allocations) / args.frames);
    std::printf("fight hits=%ld deaths=%ld respawns=%ld trigger_entries=%ld shown=%ld\n",
                s.counts.hits, s.counts.deaths, s.counts.respawns, s.counts.entries,
                s.counts.shown);
  }
  bench::PrintRatios("fight", args, samples);
  return 0;
}
