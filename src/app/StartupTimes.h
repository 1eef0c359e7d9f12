// The moments a run's start passes through (entering main, content read, store open, first scene
// built, first frame done, end), on the steady clock, for the start-up benchmark. Only written
// when asked for (`--startup-times FILE`), as one JSON object at the end of the run.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class StartupTimes {
 public:
  // Notes `moment` now. Cheap, so the run notes its moments whether or not they are written.
  void Mark(std::string_view moment);
  // {"clock": "steady_ns", MOMENT: nanoseconds on the steady clock, ...}; false when the file
  // cannot be written.
  bool Write(const std::string& file) const;

 private:
  std::vector<std::pair<std::string_view, std::chrono::steady_clock::time_point>> marks_;
};
