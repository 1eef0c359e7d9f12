// `fight N [FRAMES] [plain]`: runs the fight scenario once for N enemies (60 warm-up frames,
// then FRAMES, 600 by default) and prints the cost per frame, the heap allocations per frame and
// what happened in the timed frames, so a run shows that the fight was real. `plain` leaves
// the hit feedback out, for a comparison on the same build.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "fight_main/FightScenario.h"
#include "support/CountingNew.h"

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 100;
  const int frames = argc > 2 ? std::atoi(argv[2]) : 600;
  if (n <= 0 || frames <= 0) {
    std::fprintf(stderr, "usage: fight N [FRAMES] (both > 0)\n");
    return 2;
  }
  const bool feedback = !(argc > 3 && std::strcmp(argv[3], "plain") == 0);
  fight::Scenario scenario(n, feedback);
  scenario.Frames(60);
  const fight::Counts before = scenario.counts;
  const long allocsBefore = bench::allocations.load();
  const double us = scenario.TimedFrames(frames);
  const long allocs = bench::allocations.load() - allocsBefore;
  const fight::Counts& after = scenario.counts;
  std::printf("fight n=%d frames=%d feedback=%s us_per_frame=%.1f allocs_per_frame=%.2f\n", n,
              frames, feedback ? "on" : "off", us, static_cast<double>(allocs) / frames);
  std::printf("fight hits=%ld deaths=%ld respawns=%ld trigger_entries=%ld shown=%ld\n",
              after.hits - before.hits, after.deaths - before.deaths,
              after.respawns - before.respawns, after.entries - before.entries,
              after.shown - before.shown);
  return 0;
}
