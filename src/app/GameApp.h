// The game process: reads the command line, checks content and scenario, opens the player's
// store, builds the engine with its headless or windowed modules and runs frames until the
// run ends. Returns the process exit status (0 normal, 1 other, 2 bad input, 3 failed step).
#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "app/MemoryReport.h"
#include "app/Options.h"
#include "app/Scenario.h"
#include "app/StartupTimes.h"
#include "scenes/Content.h"

namespace eng {
class AudioBackend;
class DeviceBackends;
class Engine;
class FramePacer;
class Trace;
class Window;
}  // namespace eng

class GameApp {
 public:
  GameApp();
  ~GameApp();
  int Run(int argc, const char* const* argv);

 private:
  // The steps of a run, in order. Each returns the exit status when the run ends there, or
  // nullopt to go on.
  // The command line, the content and the scenario: everything from outside, before any run.
  std::optional<int> Check(int argc, const char* const* argv);
  // The seed, the trace, and for a windowed run the window backends (the data folder asks them).
  std::optional<int> Prepare();
  // Runs with the store installed: the display, the engine, the frames, the end.
  int Play();
  std::optional<int> OpenDisplay();
  std::optional<int> BuildModules(eng::Engine& engine);
  std::optional<int> LoadFirstScene(eng::Engine& engine);
  // Runs the scenario or plain frames until the run ends; the status so far.
  int Loop(eng::Engine& engine);
  // The state document, the screenshot and the store's save at the end of the run.
  int Finish(eng::Engine& engine, int status);

  // Runs one frame; false once the run must end (a limit, a signal, the game quit).
  bool Frame(eng::Engine& engine);

  std::optional<Options> options_;
  std::optional<Content> content_;
  std::optional<Scenario> scenario_;
  std::unique_ptr<eng::Trace> trace_;
  std::optional<MemoryReport> memory_;       // with --memory-trace and a trace
  eng::DeviceBackends* backends_ = nullptr;  // windowed runs only; kept for the process
  std::unique_ptr<eng::Window> window_;
  std::unique_ptr<eng::FramePacer> pacer_;
  eng::AudioBackend* audio_ = nullptr;  // the windowed run's, owned by the engine
  std::chrono::steady_clock::time_point lastFrame_;
  StartupTimes startupTimes_;
};
