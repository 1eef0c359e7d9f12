#include "app/GameApp.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>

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
#include "platform/audio/none/NullAudioBackend.h"
#include "platform/automation/Trace.h"
#include "platform/device/none/RecordingDevice.h"
#include "platform/prefs/OpenPrefStore.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/EventSystem.h"
#include "scenes/BuildList.h"
#include "scenes/Content.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
  g_stop = 1;
}

int Problems(const std::vector<std::string>& lines) {
  for (const auto& l : lines) std::fprintf(stderr, "%s\n", l.c_str());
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

  if (!options->headless) {
    std::fprintf(stderr,
                 "monster-arena: this build has no window yet; run with --headless (see "
                 "./play --help)\n");
    return 2;
  }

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

  int status = 0;
  {
    eng::Engine engine;
    engine.AddModule(std::make_unique<eng::NullAudioBackend>());
    engine.AddModule(std::make_unique<eng::RecordingDevice>());
    engine.AddModule(std::make_unique<eng::EventSystem>());
    engine.AddModule(std::make_unique<eng::TweenService>());
    RegisterBuildList(engine, *content);

    if (scenario) {
      for (const auto& [key, value] : scenario->prefs) {
        if (auto* i = std::get_if<int>(&value))
          eng::PlayerPrefs::SetInt(key, *i);
        else if (auto* f = std::get_if<float>(&value))
          eng::PlayerPrefs::SetFloat(key, *f);
        else
          eng::PlayerPrefs::SetString(key, std::get<std::string>(value));
      }
    }

    auto first = engine.SceneIndexOf(options->scene);
    if (!first) {
      eng::PlayerPrefs::Install(nullptr);
      return Problems({"--scene: no scene '" + options->scene + "' in the build list"});
    }
    engine.LoadSceneNow(*first);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    const float dt = options->dt;
    auto frame = [&]() -> bool {
      if (g_stop || engine.quitRequested()) return false;
      if (options->frames && eng::Time::frameCount() >= *options->frames) return false;
      if (options->seconds && eng::Time::time() >= *options->seconds - 1e-9) return false;
      engine.Frame(dt);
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
    // Quitting is one of the moments the store is forced to disk.
    eng::PlayerPrefs::Save();
  }
  eng::PlayerPrefs::Install(nullptr);
  if (trace) trace->Flush();
  return status;
}
