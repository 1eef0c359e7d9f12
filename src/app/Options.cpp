#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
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
  app.add_option("--seed", o.seed, "Random seed (default: from the clock)");
  app.add_option("--scenario", o.scenario, "Carry out a scenario file; the run ends after it")
      ->check(CLI::ExistingFile);
  app.add_option("--trace", o.trace, "Write a JSON Lines trace of the run");
  app.add_option("--dump-state", o.dumpState, "Write the state document when the run ends");
  app.add_option("--seconds", o.seconds, "End the run after this much game time")
      ->check(CLI::NonNegativeNumber);
  // Read as text: CLI11 turns "-1" into the largest unsigned count, and 2^64 into a wrapped one.
  std::string frames;
  app.add_option("--frames", frames, "End the run after this many frames");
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
  app.add_option("--gl", o.gl, "Windowed: desktop (OpenGL 3.3, default) or es (OpenGL ES 3.0)")
      ->check(CLI::IsMember({"desktop", "es"}));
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
  CheckValues(o, frames, dataDir->count() > 0, content->count() > 0, problems);
  if (!problems.empty()) return std::nullopt;
  return o;
}

void Options::CheckValues(Options& o, const std::string& frames, bool dataDirGiven,
                          bool contentGiven, std::vector<std::string>& problems) {
  // The range checks above let NaN through: every comparison with it is false.
  if (!std::isfinite(o.dt) || o.dt < 0.0001f || o.dt > 1.0f)
    problems.push_back("--dt: must be a number from 0.0001 to 1");
  if (o.seconds && !std::isfinite(*o.seconds))
    problems.push_back("--seconds: must be a finite number >= 0");
  if (!frames.empty()) {
    uint64_t n = 0;
    const char* end = frames.data() + frames.size();
    auto [ptr, ec] = std::from_chars(frames.data(), end, n);
    if (ec != std::errc() || ptr != end)
      problems.push_back("--frames: must be a whole number from 0 to 18446744073709551615");
    else
      o.frames = n;
  }
  // An empty folder name would quietly mean the default one: the player's real data.
  if (dataDirGiven && o.dataDir.empty()) problems.push_back("--data-dir: needs a folder name");
  if (contentGiven && o.contentDir.empty()) problems.push_back("--content: needs a folder name");
  // Files written when the run ends: a folder that is not there is found now, not after the run.
  for (const auto& [flag, file] :
       {std::pair<const char*, const std::string&>{"--dump-state", o.dumpState},
        {"--screenshot", o.screenshot}}) {
    if (file.empty()) continue;
    const std::filesystem::path folder = std::filesystem::absolute(file).parent_path();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
      problems.push_back(std::string(flag) + ": no folder " + folder.string() + " to write " +
                         file + " in");
  }
}
