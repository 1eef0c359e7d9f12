#include "app/Options.h"

#include <cmath>

#include <CLI/CLI.hpp>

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
  app.add_option("--data-dir", o.dataDir, "Folder for saved progress and screenshots");
  app.add_option("--content", o.contentDir, "Content folder (default: the built-in one)");
  app.add_option("--scene", o.scene, "First scene, by name or build index (default 0)");
  app.add_option("--seed", o.seed, "Random seed (default: from the clock)");
  app.add_option("--scenario", o.scenario, "Carry out a scenario file; the run ends after it")
      ->check(CLI::ExistingFile);
  app.add_option("--trace", o.trace, "Write a JSON Lines trace of the run");
  app.add_option("--dump-state", o.dumpState, "Write the state document when the run ends");
  app.add_option("--seconds", o.seconds, "End the run after this much game time")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--frames", o.frames, "End the run after this many frames");
  app.add_option("--screenshot", o.screenshot, "Windowed: write the last frame as PNG at the end");
  std::vector<int> window;
  app.add_option("--window", window, "Windowed: the window's width and height in pixels")
      ->expected(2)
      ->check(CLI::Range(64, 8192));
  app.add_flag("--autoplay", o.autoplay,
               "A built-in player plays: menus, levels one after another, revives");
  try {
    app.parse(argc, argv);
    if (window.size() == 2) o.windowWidth = window[0], o.windowHeight = window[1];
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
  return o;
}
