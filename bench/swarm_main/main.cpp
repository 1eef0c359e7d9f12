// `swarm N [FRAMES]`: runs the crowd scenario once for N characters (60 warm-up frames, then
// FRAMES, 600 by default) and prints one line, for scripts that track the figure over time.
// Fewer frames keep runs under an instruction-counting profiler short.
#include <cstdio>
#include <cstdlib>

#include "swarm_main/SwarmScenario.h"

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 200;
  const int frames = argc > 2 ? std::atoi(argv[2]) : 600;
  if (n <= 0 || frames <= 0) {
    std::fprintf(stderr, "usage: swarm N [FRAMES] (both > 0)\n");
    return 2;
  }
  swarm::Scenario scenario(n);
  scenario.Frames(60);
  const double us = scenario.TimedFrames(frames);
  std::printf("swarm n=%d frames=%d us_per_frame=%.1f\n", n, frames, us);
  return 0;
}
