// The renderer under Xvfb with Mesa's software rasteriser at 1280x720: a frame of the test
// scene with a gameplay-sized crowd against a frame that only clears and presents (the floor,
// goal at most 2x), draw calls and triangles, and process start to the first presented frame.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../tests/render_scene/RenderTestScene.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/Screen.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/sdl/SdlWindow.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 300;

eng::SdlWindow* SharedWindow() {
  static std::unique_ptr<eng::SdlWindow> window = [] {
    eng::Log::SetStderrEnabled(false);
    std::string error;
    auto w = eng::SdlWindow::Open("render bench", 1280, 720, error);
    if (w) {
      const glm::ivec2 size = w->drawableSize();
      eng::Screen::SetSize(size.x, size.y);
    }
    return w;
  }();
  return window.get();
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

double g_floorMedian = 0.0;

template <class F>
void Frames(benchmark::State& state, F&& frame) {
  std::vector<double> ms;
  ms.reserve(kFrames);
  for (auto _ : state) {
    const auto t0 = Clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  const double median = Percentile(ms, 0.5);
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = Percentile(ms, 0.99);
  if (g_floorMedian == 0.0)
    g_floorMedian = median;
  else
    state.counters["x_floor"] = median / g_floorMedian;
}

void FloorClearAndPresent(benchmark::State& state) {
  eng::SdlWindow* window = SharedWindow();
  if (!window) return state.SkipWithError("no display: run under xvfb-run");
  eng::Engine engine;
  std::string error;
  auto renderer = eng::GlRenderer::Create(*window, eng::GlRenderer::kDefaultFont, error);
  if (!renderer) return state.SkipWithError(error.c_str());
  for (int i = 0; i < 10; ++i) renderer->ClearAndPresent();
  Frames(state, [&] { renderer->ClearAndPresent(); });
}
BENCHMARK(FloorClearAndPresent)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

void TestSceneFrame(benchmark::State& state) {
  eng::SdlWindow* window = SharedWindow();
  if (!window) return state.SkipWithError("no display: run under xvfb-run");
  eng::Engine engine;
  std::string error;
  auto created = eng::GlRenderer::Create(*window, eng::GlRenderer::kDefaultFont, error);
  if (!created) return state.SkipWithError(error.c_str());
  eng::GlRenderer& renderer = engine.AddModule(std::move(created));
  render_scene::Build({.props = 400, .particles = 12, .bars = 30});
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);  // particles reach their steady count
  Frames(state, [&] { engine.Frame(1.0f / 60); });
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
  state.counters["renderers"] = renderer.stats().meshRenderers;
}
BENCHMARK(TestSceneFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

// `monster-arena --frames 1` in a window: start, content, store, window, GL, first scene, one
// presented frame, and a clean exit. An upper bound of start to first present (goal 400 ms).
void StartToFirstPresentedFrame(benchmark::State& state) {
  if (!SharedWindow()) return state.SkipWithError("no display: run under xvfb-run");
  const auto dir =
      std::filesystem::temp_directory_path() / ("arena-render-start-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string data = dir.string();
  const char* argv[] = {ARENA_GAME_BINARY, "--frames", "1",          "--seed",     "1",
                        "--scene",         "Splash",   "--data-dir", data.c_str(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    pid_t pid;
    if (posix_spawn(&pid, ARENA_GAME_BINARY, &actions, nullptr, const_cast<char**>(argv),
                    environ) != 0) {
      state.SkipWithError("cannot start the game binary");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the windowed game did not exit with status 0");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  std::filesystem::remove_all(dir);
  if (!ms.empty()) {
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["max_ms"] = Percentile(ms, 1.0);
  }
}
BENCHMARK(StartToFirstPresentedFrame)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
