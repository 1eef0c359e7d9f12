// Repeated timings for the scenario benchmarks: each size built afresh and timed in turn, round
// after round, so a load spike on a shared machine lands on one sample of every size alike, and
// the median of each size is what is compared.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/FrameTiming.h"

namespace bench {

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// The command line shared by `fight` and `swarm`: sizes, then --frames F, --repeat R and flags
// the caller names. False on anything else.
struct RepeatArgs {
  std::vector<int> sizes;
  int frames = 600;
  int repeats = 1;
  std::vector<std::string> flags;  // given, of the allowed ones

  bool Parse(int argc, char** argv, const std::vector<std::string>& allowed) {
    for (int i = 1; i < argc; ++i) {
      const std::string a = argv[i];
      if ((a == "--frames" || a == "--repeat") && i + 1 < argc) {
        const int v = std::atoi(argv[++i]);
        if (v <= 0) return false;
        (a == "--frames" ? frames : repeats) = v;
      } else if (std::find(allowed.begin(), allowed.end(), a) != allowed.end()) {
        flags.push_back(a);
      } else if (std::atoi(a.c_str()) > 0) {
        sizes.push_back(std::atoi(a.c_str()));
      } else {
        return false;
      }
    }
    return !sizes.empty();
  }
  bool Has(const std::string& flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
  }
};

// One size's timings, a sample per repeat.
struct Samples {
  std::vector<double> wall, cpu;
  void Add(const FrameCost& c) {
    wall.push_back(c.wall);
    cpu.push_back(c.cpu);
  }
  // "us_per_frame=median min=... max=... cpu_us_per_frame=median"
  void Print() const {
    const auto [lo, hi] = std::minmax_element(wall.begin(), wall.end());
    std::printf("us_per_frame=%.1f min=%.1f max=%.1f cpu_us_per_frame=%.1f", Median(wall), *lo, *hi,
                Median(cpu));
  }
};

// Calls time(size) `repeats` times for every size, sizes in turn within each round, and returns
// each size's samples in the order of `sizes`.
template <class Time>
std::vector<Samples> Interleaved(const RepeatArgs& args, Time time) {
  std::vector<Samples> samples(args.sizes.size());
  for (int r = 0; r < args.repeats; ++r)
    for (size_t i = 0; i < args.sizes.size(); ++i) samples[i].Add(time(args.sizes[i]));
  return samples;
}

// "name n=B/n=A x=... wall_x=..." for each size against the first, from the medians: by
// processor time, and by the wall clock, which a busy machine spreads further.
inline void PrintRatios(const char* name, const RepeatArgs& args,
                        const std::vector<Samples>& samples) {
  auto ratio = [](const std::vector<double>& a, const std::vector<double>& b) {
    const double base = Median(b);
    return base > 0 ? Median(a) / base : 0.0;
  };
  for (size_t i = 1; i < samples.size(); ++i)
    std::printf("%s n=%d/n=%d x=%.2f wall_x=%.2f (medians of %d, interleaved in one run)\n", name,
                args.sizes[i], args.sizes.front(), ratio(samples[i].cpu, samples.front().cpu),
                ratio(samples[i].wall, samples.front().wall), args.repeats);
}

}  // namespace bench
