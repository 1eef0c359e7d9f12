// The busiest level played by the built-in player, for figures: `bench/level [FRAMES]` runs it
// headless (logic, physics, animation and UI) and prints the cost and the heap allocations per
// frame after the start; `bench/level --window [FRAMES]` runs it in a window at 1280x720 (under
// xvfb-run on a machine without a display) and prints the frame time against a frame that only
// clears and presents, the draw calls and the peak resident memory.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/ads/sim/SimulatedAdNetworks.h"
#include "platform/audio/none/NullAudioBackend.h"
#include "platform/device/none/RecordingDevice.h"
#include "platform/input/Screen.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/EventSystem.h"
#include "platform/window/sdl/SdlWindow.h"
#include "scenes/BuildList.h"
#include "scenes/Content.h"
#include "scenes/Persistent.h"
#include "support/CountingNew.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWarmUp = 120;  // the scene's first frames: starts, spawns, the first encounters

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

long PeakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  bool windowed = false;
  int frames = 1800;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0)
      windowed = true;
    else if (std::atoi(argv[i]) > 0)
      frames = std::atoi(argv[i]);
    else
      return std::fprintf(stderr, "usage: level [--window] [FRAMES > 0]\n"), 2;
  }
  eng::Log::SetStderrEnabled(false);
  std::vector<std::string> problems;
  auto content = Content::Load(ARENA_CONTENT_DIR, problems);
  if (!content) {
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    return 2;
  }
  eng::MemoryPrefStore store;
  eng::PlayerPrefs::Install(&store);
  eng::PlayerPrefs::SetInt("isConsentYes", 1);

  std::unique_ptr<eng::SdlWindow> window;
  if (windowed) {
    std::string error;
    window = eng::SdlWindow::Open("level bench", 1280, 720, error);
    if (!window) return std::fprintf(stderr, "level: %s (run under xvfb-run)\n", error.c_str()), 1;
    const glm::ivec2 size = window->drawableSize();
    eng::Screen::SetSize(size.x, size.y);
  }
  int status = 0;
  {
    eng::Engine engine;
    engine.AddModule(std::make_unique<eng::NullAudioBackend>());
    engine.AddModule(std::make_unique<eng::RecordingDevice>());
    engine.AddModule(std::make_unique<eng::EventSystem>());
    engine.AddModule(std::make_unique<eng::TweenService>());
    auto ads = std::make_unique<eng::SimulatedAdNetworks>(content->ads.simulation);
    ads->overlay().autoClose = true;
    engine.AddModule(std::move(ads));
    eng::GlRenderer* renderer = nullptr;
    if (window) {
      std::string error;
      auto created = eng::GlRenderer::Create(*window, eng::GlRenderer::kDefaultFont, error);
      if (!created) return std::fprintf(stderr, "level: %s\n", error.c_str()), 1;
      renderer = &engine.AddModule(std::move(created));
    }
    RegisterBuildList(engine, *content, true);
    // The last level is the busiest: two big monsters and the most small ones.
    const int level = static_cast<int>(content->levels.size()) - 1;
    Constants::selectedLevel = level;
    engine.LoadSceneNow(static_cast<int>(Constants::Scene::Gameplay));

    constexpr float kDt = 1.0f / 60;
    for (int i = 0; i < kWarmUp; ++i) engine.Frame(kDt);
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(frames));
    const long allocsBefore = bench::allocations.load();
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
      const auto t0 = Clock::now();
      engine.Frame(kDt);
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    const double totalUs = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    const double allocs =
        static_cast<double>(bench::allocations.load() - allocsBefore) / static_cast<double>(frames);
    if (!renderer) {
      std::printf("level headless level=%d frames=%d us_per_frame=%.1f allocs_per_frame=%.2f\n",
                  level, frames, totalUs / frames, allocs);
    } else {
      const int drawCalls = renderer->stats().drawCalls;
      std::vector<double> floor;
      for (int i = 0; i < 10; ++i) renderer->ClearAndPresent();
      for (int i = 0; i < 300; ++i) {
        const auto t0 = Clock::now();
        renderer->ClearAndPresent();
        floor.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      }
      const double median = Median(ms), floorMedian = Median(floor);
      std::printf(
          "level window level=%d frames=%d median_ms=%.2f floor_ms=%.2f x_floor=%.2f "
          "draw_calls=%d peak_rss_mb=%.1f\n",
          level, frames, median, floorMedian, floorMedian > 0 ? median / floorMedian : 0.0,
          drawCalls, static_cast<double>(PeakResidentKb()) / 1024.0);
    }
  }
  eng::PlayerPrefs::Install(nullptr);
  return status;
}
