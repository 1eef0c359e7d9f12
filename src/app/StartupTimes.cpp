/*
 * Collects named clock readings in call order and writes them out as one JSON object.
 */
#include "app/StartupTimes.h"

#include <fstream>

void StartupTimes::Mark(std::string_view moment) {
  // Only a view of the name is kept, so its text must outlive Write, as a string literal does.
  marks_.emplace_back(moment, std::chrono::steady_clock::now());
}

bool StartupTimes::Write(const std::string& file) const {
  std::ofstream out(file, std::ios::trunc);
  out << "{\"clock\": \"steady_ns\"";
  for (const auto& [moment, at] : marks_) {
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
    out << ", \"" << moment << "\": " << ns;
  }
  out << "}\n";
  return static_cast<bool>(out.flush());
}
