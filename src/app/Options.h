// The game's command line. Unknown flags and bad values are the user's mistake: Parse reports
// them as lines and the game exits with status 2 before anything else runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Options {
  bool headless = false;
  float dt = 1.0f / 60;  // seconds per headless frame
  std::string dataDir;   // empty: the per-user data folder
  std::string contentDir;
  std::string scene = "0";
  std::optional<uint64_t> seed;
  std::string scenario;
  std::string trace;
  std::string dumpState;
  std::optional<double> seconds;
  std::optional<uint64_t> frames;
  double memoryTrace = 0.0;  // game seconds between "memory" trace events; 0: none
  std::string screenshot;
  int windowWidth = 1280, windowHeight = 720;  // windowed: the window's size in pixels
  bool windowGiven = false;                    // headless runs lay out at that size too
  bool autoplay = false;                       // the built-in player bot plays
  std::string logLevel = "warning";            // the lowest level that reaches stderr
  std::string gl = "desktop";                  // "desktop" (ES where only that exists) or "es"
  std::string locale;  // the run's language ("de", "pseudo"); empty: the stored or the device's
  std::string startupTimes;  // where the start's moments are written

  // Returns the options, or nullopt with `problems` filled. `exitNow` is set for --help and
  // --version, whose text is in `message`.
  static std::optional<Options> Parse(int argc, const char* const* argv,
                                      std::vector<std::string>& problems, bool& exitNow,
                                      std::string& message);

 private:
  // What CLI11's checks cannot say: finite numbers, names that are not empty, and destinations
  // that take the files written during and at the end of the run.
  static void CheckValues(const Options& o, bool dataDirGiven, bool contentGiven,
                          std::vector<std::string>& problems);
  // A whole number that fits 64 bits, from text (empty, signed, fractional or too large: a
  // problem naming the flag).
  static std::optional<uint64_t> ParseCount(std::string_view flag, const std::string& text,
                                            std::vector<std::string>& problems);
  // Empty when `file` can be written (created or appended to), else why not.
  static std::string WhyNotWritable(const std::string& file);
};
