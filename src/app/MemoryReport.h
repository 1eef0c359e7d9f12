// How much memory the process holds, for soak runs that must tell a leak from a plateau: the
// heap in use (what the allocator has handed out and not had back), the resident size and the
// anonymous part of it. `--memory-trace S` writes one "memory" trace event every S game seconds.
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

class MemoryReport {
 public:
  explicit MemoryReport(double everySeconds) : every_(everySeconds) {}

  // Whether a report is due at game time `t` (the first at 0); moves the next one on if so.
  bool Due(double t);
  // The trace event's fields: "heap" (bytes in use, where glibc's allocator is the one), "rss" and
  // "anon" (resident bytes, from the kernel, where it tells). A figure that cannot be read is
  // left out.
  static nlohmann::json Fields();

 private:
  double every_;
  double next_ = 0.0;
};
