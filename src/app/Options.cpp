#include "app/Options.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <CLI/CLI.hpp>

#include "platform/Log.h"

std::optional<Options> Options::Parse(int argc, const char* const* argv,
                                      std::vector<std::string>& problems, bool& exitNow,
                                      std::string& message) {
  Options o;
  exitNow = false;
  CLI::App app{"Monster Arena: steer a giant monster and fight enemy monsters.", "monster-arena"};
  app.set_version_flag("--version", std::string("monster-arena ") + ARENA_VERSION);
  app.add_flag("--headless", o.headless, "No window and no audio device; fixed frame time");
  app.add_option("--dt", o.dt, "Seconds per headless frame (default 1/60)")
      ->check(CLI::Range(0.0001, 1.0));
  CLI::Option* dataDir =
      app.add_option("--data-dir", o.dataDir, "Folder for saved progress and screenshots");
  CLI::Option* content =
      app.add_option("--content", o.contentDir, "Content folder (default: the built-in one)");
  app.add_option("--scene", o.scene, "First scene, by name or build index (default 0)");
  // Read as text for the same reason as --frames below: CLI11 takes "-1" and "1e23" as a seed.
  std::string seed;
  CLI::Option* seedOption = app.add_option("--seed", seed, "Random seed (default: from the clock)");
  app.add_option("--scenario", o.scenario, "Carry out a scenario file; the run ends after it")
      ->check(CLI::ExistingFile);
  app.add_option("--trace", o.trace, "Write a JSON Lines trace of the run");
  app.add_option("--dump-state", o.dumpState, "Write the state document when the run ends");
  app.add_option("--seconds", o.seconds, "End the run after this much game time")
      ->check(CLI::NonNegativeNumber);
  // Read as text: CLI11 turns "-1" into the largest unsigned count, and 2^64 into a wrapped one.
  std::string frames;
  CLI::Option* framesOption =
      app.add_option("--frames", frames, "End the run after this many frames");
  app.add_option("--memory-trace", o.memoryTrace,
                 "Every this many game seconds, a memory trace event (heap in use, resident)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--screenshot", o.screenshot, "Windowed: write the last frame as PNG at the end");
  // "--window 2340x1080", or the width and height as two numbers.
  std::vector<std::string> window;
  app.add_option("--window", window,
                 "The window's size in pixels, WxH or W H (default 1280x720); headless runs lay "
                 "out at it too")
      ->expected(1, 2);
  app.add_flag("--autoplay", o.autoplay,
               "A built-in player plays: menus, levels one after another, revives");
  app.add_option("--log-level", o.logLevel,
                 "Lowest log level on stderr: debug, info, warning (default) "
                 "or error; the trace keeps every line");
  app.add_option("--locale", o.locale,
                 "The run's language, not stored: en, es, pt-BR, fr, de, ru, or pseudo (every "
                 "text bracketed and 40 % longer); an unknown one falls back with a warning");
  app.add_option("--gl", o.gl, "Windowed: desktop (OpenGL 3.3, default) or es (OpenGL ES 3.0)")
      ->check(CLI::IsMember({"desktop", "es"}));
  app.add_option("--startup-times", o.startupTimes,
                 "Write when the start reached each of its stages, as JSON at the end (for the "
                 "start-up benchmark)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    exitNow = true;
    message = app.help();
    return std::nullopt;
  } catch (const CLI::CallForVersion&) {
    exitNow = true;
    message = std::string("monster-arena ") + ARENA_VERSION + "\n";
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    problems.push_back(e.what());
    return std::nullopt;
  }
  if (!window.empty()) {
    const std::string given = window.size() == 2 ? window[0] + "x" + window[1] : window[0];
    int w = 0, h = 0;
    char tail = 0;
    if (std::sscanf(given.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 8192 ||
        h > 8192)
      problems.push_back("--window: '" + given + "' is not a size WxH from 64x64 to 8192x8192");
    o.windowWidth = w;
    o.windowHeight = h;
    o.windowGiven = true;
  }
  eng::LogLevel level;
  if (!eng::Log::ParseLevel(o.logLevel, level))
    problems.push_back("--log-level: '" + o.logLevel + "' is not debug, info, warning or error");
  if (seedOption->count() > 0) o.seed = ParseCount("--seed", seed, problems);
  if (framesOption->count() > 0) o.frames = ParseCount("--frames", frames, problems);
  CheckValues(o, dataDir->count() > 0, content->count() > 0, problems);
  if (!problems.empty()) return std::nullopt;
  return o;
}

std::optional<uint64_t> Options::ParseCount(std::string_view flag, const std::string& text,
                                            std::vector<std::string>& problems) {
  uint64_t n = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, n);
  if (text.empty() || ec != std::errc() || ptr != end) {
    problems.push_back(std::string(flag) +
                       ": must be a whole number from 0 to 18446744073709551615");
    return std::nullopt;
  }
  return n;
}

void Options::CheckValues(const Options& o, bool dataDirGiven, bool contentGiven,
                          std::vector<std::string>& problems) {
  // The range checks above let NaN through: every comparison with it is false.
  if (!std::isfinite(o.dt) || o.dt < 0.0001f || o.dt > 1.0f)
    problems.push_back("--dt: must be a number from 0.0001 to 1");
  if (o.seconds && !std::isfinite(*o.seconds))
    problems.push_back("--seconds: must be a finite number >= 0");
  if (!std::isfinite(o.memoryTrace))
    problems.push_back("--memory-trace: must be a finite number >= 0");
  // An empty folder name would quietly mean the default one: the player's real data.
  if (dataDirGiven && o.dataDir.empty()) problems.push_back("--data-dir: needs a folder name");
  if (contentGiven && o.contentDir.empty()) problems.push_back("--content: needs a folder name");
  // Files written during or at the end of the run: a destination that cannot take them is found
  // now, not after the run.
  for (const auto& [flag, file] :
       {std::pair<const char*, const std::string&>{"--dump-state", o.dumpState},
        {"--trace", o.trace},
        {"--screenshot", o.screenshot},
        {"--startup-times", o.startupTimes}}) {
    if (file.empty()) continue;
    const std::string why = WhyNotWritable(file);
    if (!why.empty()) problems.push_back(std::string(flag) + ": " + why);
  }
}

std::string Options::WhyNotWritable(const std::string& file) {
  const std::filesystem::path folder = std::filesystem::absolute(file).parent_path();
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec))
    return "no folder " + folder.string() + " to write " + file + " in";
  const auto type = std::filesystem::status(file, ec).type();
  if (type == std::filesystem::file_type::directory) return file + " is a folder";
  // A reader may not be there yet: a pipe is taken as it is.
  if (type == std::filesystem::file_type::fifo) return "";
  const bool existed = type != std::filesystem::file_type::not_found;
  // Opened as the run will open it, but neither truncated nor left behind; a write of no bytes
  // is refused by a device that takes none (a full one) and changes nothing anywhere else.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot write " + file + ": " + std::strerror(errno);
  const bool refused = ::write(fd, "", 0) < 0;
  const int error = errno;
  ::close(fd);
  if (!existed) std::filesystem::remove(file, ec);
  if (refused) return "cannot write " + file + ": " + std::strerror(error);
  return "";
}
