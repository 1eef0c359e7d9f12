// `swarm N`: runs the crowd scenario once for N characters (60 warm-up frames, then 600) and
// prints one line, for scripts that track the figure over time.
#include <cstdio>
#include <cstdlib>

#include "swarm_main/SwarmScenario.h"

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 200;
  if (n <= 0) {
    std::fprintf(stderr, "usage: swarm N (N > 0)\n");
    return 2;
  }
  swarm::Scenario scenario(n);
  scenario.Frames(60);
  const double us = scenario.TimedFrames(600);
  std::printf("swarm n=%d frames=600 us_per_frame=%.1f\n", n, us);
  return 0;
}
