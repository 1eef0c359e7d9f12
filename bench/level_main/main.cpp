// The busiest level played by the built-in player, for figures: `bench/level [FRAMES]` runs it
// headless (logic, physics, animation and UI) and prints the cost and the heap allocations per
// frame after the start; `bench/level --window [FRAMES]` runs it in a window at 1280x720 and
// again at a phone's 2340x1080 (under xvfb-run with a screen that holds it on a machine without
// a display), each with the 3D scene at the quality level's scale and at the window's full
// size, and prints each frame time against a frame that only clears and presents at the same
// size, timed between the level's frames, the draw calls and the peak resident memory. `bench/level
// --build N...` times building that level (the scene, then its first frame, where the small enemies
// are made) with N small enemies on a grid of spawn points, for each N.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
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
#include "platform/Quality.h"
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
#include "scenes/Persistent.h"
#include "support/CountingNew.h"
#include "support/HeadlessModules.h"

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

// One run of the level: headless when `windowed` is off, else in a window of `size` with the 3D
// scene at `scale` of it (0: the quality level's scale), held there for the whole run.
int RunLevel(const Content& content, bool windowed, glm::ivec2 size, float scale, int frames) {
  eng::MemoryPrefStore store;
  eng::PlayerPrefs::Install(&store);
  eng::PlayerPrefs::SetInt("isConsentYes", 1);

  std::unique_ptr<eng::SdlWindow> window;
  if (windowed) {
    std::string error;
    window = eng::SdlWindow::Open("level bench", size.x, size.y, error);
    if (!window) return std::fprintf(stderr, "level: %s (run under xvfb-run)\n", error.c_str()), 1;
    const glm::ivec2 drawable = window->drawableSize();
    eng::Screen::SetSize(drawable.x, drawable.y);
  }
  {
    eng::Engine engine;
    bench_support::AddHeadlessModules(engine, content);
    eng::GlRenderer* renderer = nullptr;
    if (window) {
      std::string error;
      auto created = eng::GlRenderer::Create(*window, eng::GlRenderer::kDefaultFont, error);
      if (!created) return std::fprintf(stderr, "level: %s\n", error.c_str()), 1;
      renderer = &engine.AddModule(std::move(created));
      renderer->governor().enabled = false;
      renderer->sceneScaleOverride = scale;
    }
    RegisterBuildList(engine, content, true);
    // The last level is the busiest: two big monsters and the most small ones.
    const int level = static_cast<int>(content.levels.size()) - 1;
    Constants::selectedLevel = level;
    engine.LoadSceneNow(static_cast<int>(Constants::Scene::Gameplay));

    constexpr float kDt = 1.0f / 60;
    for (int i = 0; i < kWarmUp; ++i) engine.Frame(kDt);
    // In a window, a frame that only clears and presents follows each of the level's: the two
    // interleaved see the same machine, however busy, so their ratio holds while either drifts.
    std::vector<double> ms, floor;
    ms.reserve(static_cast<size_t>(frames));
    floor.reserve(renderer ? static_cast<size_t>(frames) : 0);
    int drawCalls = 0;
    float drawnScale = 1.0f;
    double totalUs = 0.0;
    const long allocsBefore = bench::allocations.load();
    for (int i = 0; i < frames; ++i) {
      auto t0 = Clock::now();
      engine.Frame(kDt);
      if (renderer) renderer->Finish();
      const auto t1 = Clock::now();
      ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      totalUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
      if (!renderer) continue;
      drawCalls = renderer->stats().drawCalls;
      drawnScale = renderer->stats().sceneScale;
      t0 = Clock::now();
      renderer->ClearAndPresent();
      renderer->Finish();
      floor.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    const double allocs =
        static_cast<double>(bench::allocations.load() - allocsBefore) / static_cast<double>(frames);
    if (!renderer) {
      std::printf("level headless level=%d frames=%d us_per_frame=%.1f allocs_per_frame=%.2f\n",
                  level, frames, totalUs / frames, allocs);
    } else {
      const double median = Median(ms), floorMedian = Median(floor);
      std::printf(
          "level window %dx%d scene_scale=%.2f quality=%d level=%d frames=%d median_ms=%.2f "
          "floor_ms=%.2f x_floor=%.2f draw_calls=%d peak_rss_mb=%.1f\n",
          size.x, size.y, static_cast<double>(drawnScale), eng::Quality::GetQualityLevel(), level,
          frames, median, floorMedian, floorMedian > 0 ? median / floorMedian : 0.0, drawCalls,
          static_cast<double>(PeakResidentKb()) / 1024.0);
    }
  }
  eng::PlayerPrefs::Install(nullptr);
  return 0;
}

// Builds the busiest level with `count` small enemies and returns the seconds it took: the
// scene's build and its first frame, where the spawner creates the enemies.
double BuildSeconds(Content content, int count) {
  eng::MemoryPrefStore store;
  eng::PlayerPrefs::Install(&store);
  eng::PlayerPrefs::SetInt("isConsentYes", 1);
  // A grid of points over the box the shipped points span, one per enemy.
  std::vector<glm::vec2>& points = content.arena.spawnPoints;
  glm::vec2 lo = points.front(), hi = points.front();
  for (const glm::vec2& p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  points.clear();
  for (int i = 0; i < count; ++i)
    points.push_back(lo + (hi - lo) * glm::vec2(static_cast<float>(i % side) / side,
                                                static_cast<float>(i / side) / side));
  const int level = static_cast<int>(content.levels.size()) - 1;
  content.arena.smallAtStart.assign(content.levels.size(), count);
  double seconds = 0.0;
  {
    eng::Engine engine;
    engine.AddModule(std::make_unique<eng::NullAudioBackend>());
    engine.AddModule(std::make_unique<eng::RecordingDevice>());
    engine.AddModule(std::make_unique<eng::EventSystem>());
    engine.AddModule(std::make_unique<eng::TweenService>());
    engine.AddModule(std::make_unique<eng::SimulatedAdNetworks>(content.ads.simulation));
    RegisterBuildList(engine, content);
    Constants::selectedLevel = level;
    const auto t0 = Clock::now();
    engine.LoadSceneNow(static_cast<int>(Constants::Scene::Gameplay));
    engine.Frame(1.0f / 60);
    seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  }
  eng::PlayerPrefs::Install(nullptr);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  bool windowed = false, build = false;
  int frames = 1800;
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0)
      windowed = true;
    else if (std::strcmp(argv[i], "--build") == 0)
      build = true;
    else if (std::atoi(argv[i]) > 0 && build)
      counts.push_back(std::atoi(argv[i]));
    else if (std::atoi(argv[i]) > 0)
      frames = std::atoi(argv[i]);
    else
      return std::fprintf(stderr, "usage: level [--window] [FRAMES > 0] | --build N...\n"), 2;
  }
  eng::Log::SetStderrEnabled(false);
  auto content = bench_support::LoadShippedContent();
  if (!content) return 2;
  if (build) {
    for (int n : counts.empty() ? std::vector<int>{100, 200, 400, 1000} : counts) {
      const double seconds = BuildSeconds(*content, n);
      std::printf("level build small_enemies=%d seconds=%.3f ms_per_enemy=%.3f\n", n, seconds,
                  seconds * 1000.0 / n);
    }
    return 0;
  }
  int status = 0;
  if (!windowed) return RunLevel(*content, false, {0, 0}, 0.0f, frames);
  for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(2340, 1080)})
    for (const float scale : {0.0f, 1.0f})
      status = std::max(status, RunLevel(*content, true, size, scale, frames));
  return status;
}