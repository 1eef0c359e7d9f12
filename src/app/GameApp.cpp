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
#include "content/ContentLoader.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/ads/sim/SimulatedAdNetworks.h"
#include "platform/audio/none/NullAudioBackend.h"
#include "platform/automation/Trace.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/device/DataFolder.h"
#include "platform/device/DeviceBackends.h"
#include "platform/device/none/RecordingDevice.h"
#include "platform/files/ContentCache.h"
#include "platform/files/Files.h"
#include "platform/input/Screen.h"
#include "platform/prefs/ScopedPrefStore.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiNavigator.h"
#include "platform/window/FramePacer.h"
#include "platform/window/Window.h"
#include "scenes/BuildList.h"
#include "scenes/GameWiring.h"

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

using Clock = std::chrono::steady_clock;

// The data folder's name, in the device's per-user folder.
constexpr std::string_view kAppName = "monster-arena";

int Problems(const std::vector<std::string>& lines) {
  // Lines quote outside input (file names, scenario keys): no control byte reaches the terminal.
  for (const auto& l : lines) std::fprintf(stderr, "%s\n", eng::Log::Printable(l).c_str());
  return 2;
}

}  // namespace

GameApp::GameApp() = default;
GameApp::~GameApp() = default;

int GameApp::Run(int argc, const char* const* argv) {
  startupTimes_.Mark("main");
  if (auto status = Check(argc, argv)) return *status;
  startupTimes_.Mark("content");
  if (auto status = Prepare()) return *status;
  const std::filesystem::path dataDir = options_->dataDir.empty()
                                            ? eng::DefaultDataFolder(kAppName, backends_)
                                            : std::filesystem::path(options_->dataDir);
  int status = 0;
  {
    // Installed until the engine and its objects are gone: their last writes and the save on
    // quit still reach it, whichever step the run ends in.
    eng::ScopedPrefStore store(dataDir);
    startupTimes_.Mark("store");
    eng::ScreenCapture::SetFolder(dataDir / "screenshots");
    status = Play();
  }
  eng::Files::Install(nullptr);
  // Closed here, not left to the process's end: main does not free what is left.
  pacer_.reset();
  window_.reset();
  startupTimes_.Mark("end");
  if (!options_->startupTimes.empty() && !startupTimes_.Write(options_->startupTimes)) {
    eng::Log::Error("cannot write the start-up times to '" + options_->startupTimes + "'");
    status = status ? status : 1;
  }
  // A trace that lost lines is a failed run: whoever reads it would read a different run.
  if (trace_ && !trace_->Flush() && status == 0) status = 1;
  return status;
}

std::optional<int> GameApp::Check(int argc, const char* const* argv) {
  std::vector<std::string> problems;
  bool exitNow = false;
  std::string message;
  options_ = Options::Parse(argc, argv, problems, exitNow, message);
  if (exitNow) {
    std::fputs(message.c_str(), stdout);
    return 0;
  }
  if (!options_) return Problems(problems);
  eng::LogLevel logLevel = eng::LogLevel::Warning;
  eng::Log::ParseLevel(options_->logLevel, logLevel);
  eng::Log::SetStderrLevel(logLevel);

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  RegisterExtraSteps();
  // Everything from outside is checked before anything runs: content, then the scenario.
  const std::string contentDir =
      options_->contentDir.empty() ? std::string(ARENA_CONTENT_DIR) : options_->contentDir;
  // The parsed content is kept beside the player's data when a run names its folder (so runs on
  // folders of their own never share one), else in the user's cache folder; it is written only
  // once every check has passed, so a start that stops here leaves nothing behind.
  const std::filesystem::path cacheDir = options_->dataDir.empty()
                                             ? eng::DefaultCacheFolder(kAppName)
                                             : std::filesystem::path(options_->dataDir);
  std::optional<eng::ContentCache> cache, localeCache;
  if (!cacheDir.empty()) {
    cache.emplace(cacheDir / ContentLoader::kCacheFile);
    localeCache.emplace(cacheDir / ContentLoader::kLocaleCacheFile);
  }
  content_ = ContentLoader::Load(contentDir, problems, cache ? &*cache : nullptr,
                                 localeCache ? &*localeCache : nullptr);
  if (!options_->scenario.empty()) scenario_ = Scenario::Load(options_->scenario, problems);
  if (!problems.empty()) return Problems(problems);
  for (auto* c : {&cache, &localeCache})
    if (*c && !(*c)->Commit())
      eng::Log::Debug("content cache: cannot write " + (*c)->file().string());
  return std::nullopt;
}

std::optional<int> GameApp::Prepare() {
  const uint64_t seed = options_->seed.value_or(
      static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  eng::Random::Seed(seed);

  if (!options_->trace.empty()) {
    trace_ = std::make_unique<eng::Trace>();
    if (!trace_->Open(options_->trace)) return 2;
    trace_->Emit("start", {{"seed", seed}, {"version", ARENA_VERSION}});
    if (!trace_->Flush()) return 2;
    if (options_->memoryTrace > 0.0) memory_.emplace(options_->memoryTrace);
  }

  // A windowed run's backends (SDL, GL, the mixer, fonts) load only now: a headless run never
  // pays for them.
  if (!options_->headless) {
    std::string error;
    backends_ = eng::DeviceBackends::Load(error);
    if (!backends_) {
      std::fprintf(stderr, "monster-arena: %s; run with --headless for a run without a window\n",
                   error.c_str());
      return 1;
    }
  }
  return std::nullopt;
}

int GameApp::Play() {
  if (auto status = OpenDisplay()) return *status;
  eng::Engine engine;
  if (auto status = BuildModules(engine)) return *status;
  startupTimes_.Mark("modules");
  if (auto status = LoadFirstScene(engine)) return *status;
  return Finish(engine, Loop(engine));
}

std::optional<int> GameApp::OpenDisplay() {
  if (options_->headless) {
    if (options_->windowGiven) eng::Screen::SetSize(options_->windowWidth, options_->windowHeight);
    return std::nullopt;
  }
  // Before the engine, so its modules find a GL context.
  std::string error;
  eng::WindowRequest request{"Monster Arena", options_->windowWidth, options_->windowHeight,
                             options_->gl == "es" ? eng::GlApi::Es : eng::GlApi::Desktop};
  window_ = backends_->OpenWindow(request, error);
  if (!window_) {
    std::fprintf(stderr, "monster-arena: %s; run with --headless for a run without a window\n",
                 error.c_str());
    return 1;
  }
  const glm::ivec2 size = window_->drawableSize();
  eng::Screen::SetSize(size.x, size.y);
  pacer_ = std::make_unique<eng::FramePacer>();
  return std::nullopt;
}

std::optional<int> GameApp::BuildModules(eng::Engine& engine) {
  if (window_) {
    // Clips read from here on go through SDL_RWops, as they would from a phone's package.
    eng::Files::Install(backends_->CreateFileSource());
    // The device opens after the first present (Frame): it would only hold that frame back.
    audio_ = &engine.AddModule(backends_->CreateAudio());
    engine.AddModule(backends_->CreateDeviceServices());
    // Before the event system: SDL's events become fingers and keys it consumes this frame.
    engine.AddModule(backends_->CreateInput());
  } else {
    engine.AddModule(std::make_unique<eng::NullAudioBackend>());
    engine.AddModule(std::make_unique<eng::RecordingDevice>());
  }
  engine.AddModule(std::make_unique<eng::EventSystem>());
  engine.AddModule(std::make_unique<eng::UiNavigator>());
  engine.AddModule(std::make_unique<eng::TweenService>());
  // There is no ad SDK on the desktop: the networks are simulated, in a window too. There a
  // full-screen ad waits for its close button, as on a phone; headless it ends by itself.
  auto ads = std::make_unique<eng::SimulatedAdNetworks>(content_->ads.simulation);
  ads->overlay().autoClose = !window_;
  engine.AddModule(std::move(ads));
  if (window_) {
    std::string error;
    auto renderer = backends_->CreateRenderer(*window_, eng::DeviceBackends::kDefaultFont, error);
    if (!renderer) {
      std::fprintf(stderr, "monster-arena: cannot draw: %s\n", error.c_str());
      return 1;
    }
    engine.AddModule(std::move(renderer));
    // A screenshot taken at the end or by a scenario step is of a frame already shown: only
    // then is each frame copied aside before it is presented.
    const bool capturesLater =
        !options_->screenshot.empty() ||
        (scenario_ && std::any_of(scenario_->steps.begin(), scenario_->steps.end(),
                                  [](const ScenarioStep& s) { return s.kind == "screenshot"; }));
    eng::ScreenCapture::KeepFrames(capturesLater);
  }
  RegisterBuildList(engine, *content_, options_->autoplay);
  return std::nullopt;
}

std::optional<int> GameApp::LoadFirstScene(eng::Engine& engine) {
  if (scenario_) {
    for (const auto& [key, value] : scenario_->prefs) eng::PlayerPrefs::Set(key, value);
  }
  StartLanguage(options_->locale);
  auto first = engine.SceneIndexOf(options_->scene);
  if (!first) return Problems({"--scene: no scene '" + options_->scene + "' in the build list"});
  engine.LoadSceneNow(*first);
  startupTimes_.Mark("scene");
  lastFrame_ = Clock::now();
  return std::nullopt;
}

int GameApp::Loop(eng::Engine& engine) {
  if (!scenario_) {
    while (Frame(engine)) {
    }
    return 0;
  }
  Driver driver(engine, trace_.get(), [this, &engine] { return Frame(engine); });
  if (driver.Run(*scenario_) != Driver::Outcome::StepFailed) return 0;
  std::fprintf(stderr, "monster-arena: %s\n", driver.failure().c_str());
  return 3;
}

bool GameApp::Frame(eng::Engine& engine) {
  if (g_stop || engine.quitRequested()) return false;
  if (options_->frames && eng::Time::frameCount() >= *options_->frames) return false;
  if (options_->seconds && eng::Time::time() >= *options_->seconds - 1e-9) return false;
  if (memory_ && memory_->Due(eng::Time::time())) trace_->Emit("memory", MemoryReport::Fields());
  if (!window_) {
    engine.Frame(options_->dt);
    if (eng::Time::frameCount() == 1) startupTimes_.Mark("first_frame");
    if (trace_) trace_->Flush();
    return true;
  }
  // Real time, clamped so a stall (a drag of the window, a debugger) is one long frame rather
  // than a burst of catching up.
  const Clock::time_point now = Clock::now();
  const float real = std::chrono::duration<float>(now - lastFrame_).count();
  lastFrame_ = now;
  const bool firstFrame = eng::Time::frameCount() == 0;
  engine.Frame(firstFrame ? 1.0f / 60 : std::clamp(real, 0.0f, 0.1f));
  if (firstFrame) {
    // Written at once, not with the frame's other lines, so a watcher timing start-up sees the
    // moment the picture is up.
    startupTimes_.Mark("first_frame");
    if (trace_) {
      trace_->Emit("first_present", nlohmann::json::object());
      trace_->Flush();
    }
    std::string error;
    if (!audio_->OpenDevice(error)) eng::Log::Warning("GameApp: " + error + "; playing silently");
    lastFrame_ = Clock::now();  // the device's opening is not game time
  }
  pacer_->Wait();
  if (trace_) trace_->Flush();
  return true;
}

int GameApp::Finish(eng::Engine& engine, int status) {
  if (!options_->dumpState.empty()) {
    std::ofstream out(options_->dumpState);
    out << StateDocument(engine).dump(2) << "\n";
    if (!out) {
      eng::Log::Error("cannot write the state document to '" + options_->dumpState + "'");
      status = status ? status : 1;
    }
  }
  if (window_ && !options_->screenshot.empty() &&
      !eng::ScreenCapture::Capture(std::filesystem::absolute(options_->screenshot))) {
    eng::Log::Error("cannot write the screenshot '" + options_->screenshot + "'");
    status = status ? status : 1;
  }
  // Quitting is one of the moments the store is forced to disk.
  eng::PlayerPrefs::Save();
  return status;
}
