// `fight N [FRAMES]`: runs the fight scenario once for N enemies (60 warm-up frames, then
// FRAMES, 600 by default) and prints the cost per frame, the heap allocations per frame and
// what happened in the timed frames, so a run shows that the fight was real.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "fight_main/FightScenario.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Every operator new of the process is counted; the timed frames' share is the figure. GCC
// sees the replaced new and delete in one file and takes free() on new's pointer for a
// mismatch; here both sides are malloc and free on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 100;
  const int frames = argc > 2 ? std::atoi(argv[2]) : 600;
  if (n <= 0 || frames <= 0) {
    std::fprintf(stderr, "usage: fight N [FRAMES] (both > 0)\n");
    return 2;
  }
  fight::Scenario scenario(n);
  scenario.Frames(60);
  const fight::Counts before = scenario.counts;
  const long allocsBefore = g_allocations.load();
  const double us = scenario.TimedFrames(frames);
  const long allocs = g_allocations.load() - allocsBefore;
  const fight::Counts& after = scenario.counts;
  std::printf("fight n=%d frames=%d us_per_frame=%.1f allocs_per_frame=%.2f\n", n, frames, us,
              static_cast<double>(allocs) / frames);
  std::printf("fight hits=%ld deaths=%ld respawns=%ld trigger_entries=%ld\n",
              after.hits - before.hits, after.deaths - before.deaths,
              after.respawns - before.respawns, after.entries - before.entries);
  return 0;
}
