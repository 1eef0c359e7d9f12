#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/Options.h"
#include "app/Scenario.h"
#include "app/StateDocument.h"
#include "app/StepRegistry.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/ads/sim/SimulatedAdNetworks.h"
#include "platform/audio/none/NullAudioBackend.h"
#include "platform/automation/Trace.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/device/DeviceBackends.h"
#include "platform/device/none/RecordingDevice.h"
#include "platform/files/Files.h"
#include "platform/input/Screen.h"
#include "platform/prefs/OpenPrefStore.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiNavigator.h"
#include "platform/window/FramePacer.h"
#include "scenes/BuildList.h"
#include "scenes/Content.h"
#include "scenes/Persistent.h"

namespace {

// A stop request ends the run between frames, so the store is saved and the trace closed. A
// frame that does not end (a huge scene being built or torn down) must not hold the process:
// if the run has not stopped a few seconds later, the signal's default action ends it.
constexpr unsigned kStopGraceSeconds = 3;
volatile std::sig_atomic_t g_stop = 0;
volatile std::sig_atomic_t g_signal = 0;

void OnStopDeadline(int) {
  std::signal(g_signal, SIG_DFL);
  std::raise(g_signal);
}

void OnSignal(int sig) {
  g_stop = 1;
  g_signal = sig;
  // A second request does not wait.
  std::signal(sig, SIG_DFL);
  std::signal(SIGALRM, OnStopDeadline);
  alarm(kStopGraceSeconds);
}

int Problems(const std::vector<std::string>& lines) {
  // Lines quote outside input (file names, scenario keys): no control byte reaches the terminal.
  for (const auto& l : lines) std::fprintf(stderr, "%s\n", eng::Log::Printable(l).c_str());
  return 2;
}

}  // namespace

int GameApp::Run(int argc, const char* const* argv) {
  std::vector<std::string> problems;
  bool exitNow = false;
  std::string message;
  auto options = Options::Parse(argc, argv, problems, exitNow, message);
  if (exitNow) {
    std::fputs(message.c_str(), stdout);
    return 0;
  }
  if (!options) return Problems(problems);
  eng::LogLevel logLevel = eng::LogLevel::Info;
  eng::Log::ParseLevel(options->logLevel, logLevel);
  eng::Log::SetStderrLevel(logLevel);

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  RegisterExtraSteps();
  // Everything from outside is checked before anything runs: content, then the scenario.
  const std::string contentDir =
      options->contentDir.empty() ? std::string(ARENA_CONTENT_DIR) : options->contentDir;
  auto content = Content::Load(contentDir, problems);
  std::optional<Scenario> scenario;
  if (!options->scenario.empty()) scenario = Scenario::Load(options->scenario, problems);
  if (!problems.empty()) return Problems(problems);

  const uint64_t seed = options->seed.value_or(
      static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  eng::Random::Seed(seed);

  std::unique_ptr<eng::Trace> trace;
  if (!options->trace.empty()) {
    trace = std::make_unique<eng::Trace>();
    if (!trace->Open(options->trace)) return 2;
    trace->Emit("start", {{"seed", seed}, {"version", ARENA_VERSION}});
  }

  const std::filesystem::path dataDir =
      options->dataDir.empty() ? eng::DefaultDataFolder() : std::filesystem::path(options->dataDir);
  auto store = eng::OpenPrefStore(dataDir);
  eng::PlayerPrefs::Install(store.get());
  eng::ScreenCapture::SetFolder(dataDir / "screenshots");

  // Windowed runs open the display before the engine, so its modules find a GL context. Their
  // backends (SDL, GL, the mixer, fonts) load only now: a headless run never pays for them.
  eng::DeviceBackends* backends = nullptr;
  std::unique_ptr<eng::Window> window;
  std::unique_ptr<eng::FramePacer> pacer;
  if (!options->headless) {
    std::string error;
    backends = eng::DeviceBackends::Load(error);
    if (backends) {
      eng::WindowRequest request{"Monster Arena", options->windowWidth, options->windowHeight,
                                 options->gl == "es" ? eng::GlApi::Es : eng::GlApi::Desktop};
      window = backends->OpenWindow(request, error);
    }
    if (!window) {
      eng::PlayerPrefs::Install(nullptr);
      std::fprintf(stderr, "monster-arena: %s; run with --headless for a run without a window\n",
                   error.c_str());
      return 1;
    }
    const glm::ivec2 size = window->drawableSize();
    eng::Screen::SetSize(size.x, size.y);
    pacer = std::make_unique<eng::FramePacer>();
  } else if (options->windowGiven) {
    eng::Screen::SetSize(options->windowWidth, options->windowHeight);
  }

  int status = 0;
  {
    eng::Engine engine;
    eng::AudioBackend* audio = nullptr;
    if (window) {
      // Clips read from here on go through SDL_RWops, as they would from a phone's package.
      eng::Files::Install(backends->CreateFileSource());
      // The device opens after the first present (below): it would only hold that frame back.
      audio = &engine.AddModule(backends->CreateAudio());
      engine.AddModule(backends->CreateDeviceServices());
      // Before the event system: SDL's events become fingers and keys it consumes this frame.
      engine.AddModule(backends->CreateInput());
    } else {
      engine.AddModule(std::make_unique<eng::NullAudioBackend>());
      engine.AddModule(std::make_unique<eng::RecordingDevice>());
    }
    engine.AddModule(std::make_unique<eng::EventSystem>());
    engine.AddModule(std::make_unique<eng::UiNavigator>());
    engine.AddModule(std::make_unique<eng::TweenService>());
    // There is no ad SDK on the desktop: the networks are simulated, in a window too. There a
    // full-screen ad waits for its close button, as on a phone; headless it ends by itself.
    auto ads = std::make_unique<eng::SimulatedAdNetworks>(content->ads.simulation);
    ads->overlay().autoClose = !window;
    engine.AddModule(std::move(ads));
    if (window) {
      std::string error;
      auto renderer = backends->CreateRenderer(*window, eng::DeviceBackends::kDefaultFont, error);
      if (!renderer) {
        eng::PlayerPrefs::Install(nullptr);
        std::fprintf(stderr, "monster-arena: cannot draw: %s\n", error.c_str());
        return 1;
      }
      engine.AddModule(std::move(renderer));
    }
    RegisterBuildList(engine, *content);
    SetAutoplay(options->autoplay);

    if (scenario) {
      for (const auto& [key, value] : scenario->prefs) eng::PlayerPrefs::Set(key, value);
    }

    auto first = engine.SceneIndexOf(options->scene);
    if (!first) {
      eng::PlayerPrefs::Install(nullptr);
      return Problems({"--scene: no scene '" + options->scene + "' in the build list"});
    }
    engine.LoadSceneNow(*first);

    const float dt = options->dt;
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    auto frame = [&]() -> bool {
      if (g_stop || engine.quitRequested()) return false;
      if (options->frames && eng::Time::frameCount() >= *options->frames) return false;
      if (options->seconds && eng::Time::time() >= *options->seconds - 1e-9) return false;
      if (window) {
        // Real time, clamped so a stall (a drag of the window, a debugger) is one long frame
        // rather than a burst of catching up.
        const Clock::time_point now = Clock::now();
        const float real = std::chrono::duration<float>(now - last).count();
        last = now;
        const bool firstFrame = eng::Time::frameCount() == 0;
        engine.Frame(firstFrame ? 1.0f / 60 : std::clamp(real, 0.0f, 0.1f));
        if (firstFrame) {
          // Written at once, not with the frame's other lines, so a watcher timing start-up
          // sees the moment the picture is up.
          if (trace) {
            trace->Emit("first_present", nlohmann::json::object());
            trace->Flush();
          }
          std::string error;
          if (!audio->OpenDevice(error))
            eng::Log::Warning("GameApp: " + error + "; playing silently");
          last = Clock::now();  // the device's opening is not game time
        }
        pacer->Wait();
      } else {
        engine.Frame(dt);
      }
      if (trace) trace->Flush();
      return true;
    };

    if (scenario) {
      Driver driver(engine, trace.get(), frame);
      if (driver.Run(*scenario) == Driver::Outcome::StepFailed) {
        std::fprintf(stderr, "monster-arena: %s\n", driver.failure().c_str());
        status = 3;
      }
    } else {
      while (frame()) {
      }
    }

    if (!options->dumpState.empty()) {
      std::ofstream out(options->dumpState);
      out << StateDocument(engine).dump(2) << "\n";
      if (!out) {
        eng::Log::Error("cannot write the state document to '" + options->dumpState + "'");
        status = status ? status : 1;
      }
    }
    if (window && !options->screenshot.empty() &&
        !eng::ScreenCapture::Capture(std::filesystem::absolute(options->screenshot))) {
      eng::Log::Error("cannot write the screenshot '" + options->screenshot + "'");
      status = status ? status : 1;
    }
    // Quitting is one of the moments the store is forced to disk.
    eng::PlayerPrefs::Save();
  }
  eng::PlayerPrefs::Install(nullptr);
  eng::Files::Install(nullptr);
  if (trace) trace->Flush();
  return status;
}
