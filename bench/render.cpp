// The renderer under Xvfb with Mesa's software rasteriser at 1280x720 and at a phone's 2340x1080
// (the second argument: 0 or 1), on desktop GL (first argument 0) and GL ES (1): a frame of the
// test scene with a gameplay-sized crowd, of the gameplay scene at each quality and of the main
// menu's two screens, each against a frame that only clears and presents at the same size (the
// floor) timed between its frames, draw calls, triangles and the screen UI's pixels that look
// the atlas up (ui_atlas_px), what each pass of the gameplay frame costs against that floor
// (ScenePassCost, not matched by the filter "Gameplay"), and process start to the first
// presented frame. The display must hold 2340x1080.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/ContentLoader.h"
#include "flow/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Quality.h"
#include "platform/audio/none/NullAudioBackend.h"
#include "platform/device/none/RecordingDevice.h"
#include "platform/input/Screen.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/EventSystem.h"
#include "platform/window/sdl/SdlWindow.h"
#include "scenes/BuildList.h"
#include "support/RenderTestScene.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 300;

eng::GlApi ApiOf(const benchmark::State& state) {
  return state.range(0) == 1 ? eng::GlApi::Es : eng::GlApi::Desktop;
}

constexpr glm::ivec2 kSizes[2] = {{1280, 720}, {2340, 1080}};
int SizeOf(const benchmark::State& state) {
  return state.range(1) == 1 ? 1 : 0;
}

// One window at a time, of the API and size asked for: a new one when either changes.
eng::SdlWindow* SharedWindow(eng::GlApi api, int size) {
  static std::unique_ptr<eng::SdlWindow> window;
  static eng::GlApi openApi = eng::GlApi::Desktop;
  static int openSize = 0;
  if (!window || openApi != api || openSize != size) {
    window.reset();
    eng::Log::SetStderrEnabled(false);
    std::string error;
    window = eng::SdlWindow::Open("render bench", kSizes[size].x, kSizes[size].y, api, error);
    openApi = api;
    openSize = size;
    if (window) {
      const glm::ivec2 drawable = window->drawableSize();
      eng::Screen::SetSize(drawable.x, drawable.y);
    }
  }
  return window.get();
}

// CPU time of the whole process (the software rasteriser's threads included) or of the calling
// thread, in milliseconds: work done, which a busy machine sways far less than wall time.
double CpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// Times `frame`, and after each one a frame that only clears and presents at the same size (the
// floor): interleaved, the two see the same machine however busy it gets during the run, so
// their ratio holds where either time alone drifts by tens of percent. The renderer's counts are
// those of the last measured frame, as the floor's own frame resets them.
template <class F>
void Frames(benchmark::State& state, eng::GlRenderer& renderer, F&& frame) {
  std::vector<double> ms, floor;
  ms.reserve(kFrames);
  floor.reserve(kFrames);
  eng::RenderStats stats;
  for (auto _ : state) {
    auto t0 = Clock::now();
    frame();
    renderer.Finish();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    stats = renderer.stats();
    t0 = Clock::now();
    renderer.ClearAndPresent();
    renderer.Finish();
    floor.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  const double median = Percentile(ms, 0.5), floorMedian = Percentile(floor, 0.5);
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = Percentile(ms, 0.99);
  state.counters["floor_ms"] = floorMedian;
  state.counters["x_floor"] = floorMedian > 0.0 ? median / floorMedian : 0.0;
  state.counters["width"] = kSizes[SizeOf(state)].x;
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["scene_scale"] = stats.sceneScale;
  state.counters["ui_atlas_px"] = static_cast<double>(stats.uiAtlasPixels);
}

// Every timed frame holds the scene at one scale: the governor would otherwise lower it when
// the machine is busy, and figures of one run would not be comparable. `scale` 0 is the quality
// level's own.
void Pin(eng::GlRenderer& renderer, float scale) {
  renderer.governor().enabled = false;
  renderer.sceneScaleOverride = scale;
}

void FloorClearAndPresent(benchmark::State& state) {
  eng::SdlWindow* window = SharedWindow(ApiOf(state), SizeOf(state));
  if (!window) return state.SkipWithError("no display: run under xvfb-run");
  eng::Engine engine;
  std::string error;
  auto renderer = eng::GlRenderer::Create(*window, eng::GlRenderer::kDefaultFont, error);
  if (!renderer) return state.SkipWithError(error.c_str());
  std::vector<double> ms;
  ms.reserve(kFrames);
  for (int i = 0; i < 10; ++i) renderer->ClearAndPresent();
  for (auto _ : state) {
    const auto t0 = Clock::now();
    renderer->ClearAndPresent();
    renderer->Finish();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  state.counters["median_ms"] = Percentile(ms, 0.5);
  state.counters["width"] = kSizes[SizeOf(state)].x;
}
BENCHMARK(FloorClearAndPresent)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void TestSceneFrame(benchmark::State& state) {
  eng::SdlWindow* window = SharedWindow(ApiOf(state), SizeOf(state));
  if (!window) return state.SkipWithError("no display: run under xvfb-run");
  eng::Engine engine;
  std::string error;
  auto created = eng::GlRenderer::Create(*window, eng::GlRenderer::kDefaultFont, error);
  if (!created) return state.SkipWithError(error.c_str());
  eng::GlRenderer& renderer = engine.AddModule(std::move(created));
  Pin(renderer, 0.0f);
  render_scene::Build({.props = 400, .particles = 12, .bars = 30});
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);  // particles reach their steady count
  state.counters["renderers"] = renderer.stats().meshRenderers;
  Frames(state, renderer, [&] { engine.Frame(1.0f / 60); });
}
BENCHMARK(TestSceneFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A frame of a real scene of the build list: `index` is built with silent audio and a memory
// store, `prepare` runs after its first 30 frames (the scene's Start has applied its own
// settings by then), and `measure(engine, renderer)` times frames at the scene scale `scale`
// (0: the quality level's).
template <class Prepare, class Measure>
void SceneFrames(benchmark::State& state, int index, float scale, Prepare&& prepare,
                 Measure&& measure) {
  eng::SdlWindow* window = SharedWindow(eng::GlApi::Desktop, SizeOf(state));
  if (!window) return state.SkipWithError("no display: run under xvfb-run");
  std::vector<std::string> problems;
  static const auto content = ContentLoader::Load(ARENA_CONTENT_DIR, problems);
  if (!content) return state.SkipWithError("the content does not load");
  eng::MemoryPrefStore store;
  eng::PlayerPrefs::Install(&store);
  {
    eng::Engine engine;
    engine.AddModule(std::make_unique<eng::NullAudioBackend>());
    engine.AddModule(std::make_unique<eng::RecordingDevice>());
    engine.AddModule(std::make_unique<eng::EventSystem>());
    engine.AddModule(std::make_unique<eng::TweenService>());
    std::string error;
    auto created = eng::GlRenderer::Create(*window, eng::GlRenderer::kDefaultFont, error);
    if (!created) return state.SkipWithError(error.c_str());
    eng::GlRenderer& renderer = engine.AddModule(std::move(created));
    Pin(renderer, scale);
    RegisterBuildList(engine, *content);
    engine.LoadSceneNow(index);
    for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);
    prepare(engine);
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60);
    measure(engine, renderer);
  }
  eng::PlayerPrefs::Install(nullptr);
}

// The same, with the timed frames each followed by a floor frame (Frames).
template <class Prepare>
void SceneFrames(benchmark::State& state, int index, float scale, Prepare&& prepare) {
  SceneFrames(state, index, scale, std::forward<Prepare>(prepare),
              [&](eng::Engine& engine, eng::GlRenderer& renderer) {
                Frames(state, renderer, [&] { engine.Frame(1.0f / 60); });
              });
}

// The real gameplay scene (terrain, props, the monster, the touch controls and menus), at a
// quality level (1 has no shadows, 2 draws the sun's shadow map as well), with the 3D scene at
// the quality's scale (third argument 0) and at the window's full size (1) side by side.
void GameplaySceneFrame(benchmark::State& state) {
  // The level applies the stored quality at its start; the benchmark's level wins after it.
  SceneFrames(state, 2, state.range(2) == 1 ? 1.0f : 0.0f, [&](eng::Engine&) {
    eng::Quality::SetQualityLevel(static_cast<int>(state.range(0)));
  });
  state.counters["quality"] = static_cast<double>(state.range(0));
}
BENCHMARK(GameplaySceneFrame)
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1}})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What each pass of the gameplay scene's frame costs, at a quality level (first argument) and size
// (second), the 3D scene at the quality's scale: frames of the whole pass list and frames with
// one pass left out take turns in blocks of eight (even, so the every-other-frame shadow map
// keeps its cadence), each frame followed by a floor frame. A pass's figure is what leaving it
// out saves, over the floor: <pass>_x = (whole - without) / floor, medians of the same run
// (lod_x: what the levels of detail save, from frames drawn without them), and
// <pass>_cpu = the same saving in CPU milliseconds of the whole process (the rasteriser's
// threads included), steadier on a busy machine, and <pass>_main in the main thread's (the
// driver's vertex work, clipping and binning run there, and the frame waits on it). bare_x is a
// frame with every pass off (clear, game logic, UI layout, present): what no pass can take away.
// cpu_ms and main_cpu_ms are the whole frame's CPU time in all threads and in the main thread.
// Passes share the depth buffer and the driver's queues, so the parts need not add up to the whole.
void ScenePassCost(benchmark::State& state) {
  struct Config {
    const char* name;
    unsigned skip;
    bool wholeMeshes = false;  // levels of detail off
  };
  static constexpr unsigned kAll = ~0u;
  static constexpr Config kConfigs[] = {
      {"whole", 0},
      {"sky", eng::kPassSky},
      {"opaque", eng::kPassOpaque},
      {"transparent", eng::kPassTransparent},
      {"particles", eng::kPassParticles},
      {"world_ui", eng::kPassWorldUi},
      {"screen_ui", eng::kPassScreenUi},
      {"stretch", eng::kPassStretch},
      {"shadow", eng::kPassShadow},
      {"bare", kAll},
      {"lod", 0, true},
  };
  constexpr size_t kCount = std::size(kConfigs);
  constexpr int kBlock = 8;
  const int quality = static_cast<int>(state.range(0));
  SceneFrames(
      state, 2, 0.0f, [&](eng::Engine&) { eng::Quality::SetQualityLevel(quality); },
      [&](eng::Engine& engine, eng::GlRenderer& renderer) {
        std::vector<double> ms[kCount], cpu[kCount], mainCpu[kCount], floor;
        eng::RenderStats whole;
        for (auto _ : state) {
          for (size_t c = 0; c < kCount; ++c) {
            // Without shadows below quality 2 the shadow switch changes nothing.
            if (kConfigs[c].skip == eng::kPassShadow && quality < 2) continue;
            renderer.skipPasses = kConfigs[c].skip;
            renderer.levelsOfDetail = !kConfigs[c].wholeMeshes;
            for (int i = 0; i < kBlock; ++i) {
              const double cpu0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
              const double main0 = CpuMs(CLOCK_THREAD_CPUTIME_ID);
              auto t0 = Clock::now();
              engine.Frame(1.0f / 60);
              renderer.Finish();
              ms[c].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
              cpu[c].push_back(CpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpu0);
              mainCpu[c].push_back(CpuMs(CLOCK_THREAD_CPUTIME_ID) - main0);
              if (c == 0) whole = renderer.stats();
              t0 = Clock::now();
              renderer.ClearAndPresent();
              renderer.Finish();
              floor.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            }
          }
        }
        renderer.skipPasses = 0;
        renderer.levelsOfDetail = true;
        const double floorMedian = Percentile(floor, 0.5), wholeMedian = Percentile(ms[0], 0.5);
        const double wholeCpu = Percentile(cpu[0], 0.5);
        state.counters["floor_ms"] = floorMedian;
        state.counters["median_ms"] = wholeMedian;
        state.counters["x_floor"] = wholeMedian / floorMedian;
        state.counters["cpu_ms"] = wholeCpu;
        state.counters["main_cpu_ms"] = Percentile(mainCpu[0], 0.5);
        for (size_t c = 1; c < kCount; ++c) {
          if (ms[c].empty()) continue;
          const double without = Percentile(ms[c], 0.5);
          const std::string name = kConfigs[c].name;
          if (kConfigs[c].skip == kAll) {
            state.counters[name + "_x"] = without / floorMedian;
            continue;
          }
          // A pass saves what leaving it out takes off; the levels of detail what going without
          // them adds.
          const double sign = kConfigs[c].wholeMeshes ? -1.0 : 1.0;
          state.counters[name + "_x"] = sign * (wholeMedian - without) / floorMedian;
          state.counters[name + "_cpu"] = sign * (wholeCpu - Percentile(cpu[c], 0.5));
          state.counters[name + "_main"] =
              sign * (Percentile(mainCpu[0], 0.5) - Percentile(mainCpu[c], 0.5));
        }
        state.counters["draw_calls"] = whole.drawCalls;
        state.counters["triangles"] = static_cast<double>(whole.triangles);
        state.counters["scene_scale"] = whole.sceneScale;
      });
  state.counters["quality"] = quality;
  state.counters["width"] = kSizes[SizeOf(state)].x;
}
BENCHMARK(ScenePassCost)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The main menu scene's two screens at quality 1: the menu itself (0) and level selection with
// a level picked (1), against the same clear-and-present floor.
void MenuSceneFrame(benchmark::State& state) {
  SceneFrames(state, 1, 0.0f, [&](eng::Engine& engine) {
    eng::Quality::SetQualityLevel(1);
    if (state.range(0) != 1) return;
    if (eng::GameObject* levels = engine.Find("MainMenu/Canvas/LevelSelectionPanel")) {
      levels->SetActive(true);
      if (auto* manager = levels->GetComponent<LevelManager>()) manager->btnSelect(0);
    }
  });
  state.counters["screen"] = static_cast<double>(state.range(0));
}
BENCHMARK(MenuSceneFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// `monster-arena --frames 1` in a window: start, content, store, window, GL, first scene, up to
// the trace's `first_present` line (goal 400 ms). The trace goes down a pipe so the moment is
// seen as it happens; what the game does after it (the audio device, exit) is not counted, but a
// run must still end with status 0.
void StartToFirstPresentedFrame(benchmark::State& state) {
  if (!SharedWindow(eng::GlApi::Desktop, 0))
    return state.SkipWithError("no display: run under xvfb-run");
  const auto dir =
      std::filesystem::temp_directory_path() / ("arena-render-start-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string data = dir.string();
  constexpr int kTraceFd = 3;
  const std::string tracePath = "/dev/fd/" + std::to_string(kTraceFd);
  const char* argv[] = {ARENA_GAME_BINARY,
                        "--frames",
                        "1",
                        "--seed",
                        "1",
                        "--scene",
                        "Splash",
                        "--data-dir",
                        data.c_str(),
                        "--trace",
                        tracePath.c_str(),
                        "--gl",
                        state.range(0) == 1 ? "es" : "desktop",
                        nullptr};
  std::vector<double> ms, exitMs;
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("cannot make a pipe");
      break;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kTraceFd);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const auto t0 = Clock::now();
    pid_t pid;
    const int spawned =
        posix_spawn(&pid, ARENA_GAME_BINARY, &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
      close(fds[0]);
      state.SkipWithError("cannot start the game binary");
      break;
    }
    // Read to the end whatever happens: a full pipe would block the game.
    std::string pending;
    bool presented = false;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;) {
      if (n < 0) {
        if (errno == EINTR) continue;
        break;
      }
      if (presented) continue;
      pending.append(buffer, static_cast<size_t>(n));
      if (pending.find("\"ev\":\"first_present\"") != std::string::npos) {
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        presented = true;
      }
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    exitMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the windowed game did not exit with status 0");
      break;
    }
    if (!presented) {
      state.SkipWithError("the game's trace has no first_present line");
      break;
    }
  }
  std::filesystem::remove_all(dir);
  if (!ms.empty()) {
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["max_ms"] = Percentile(ms, 1.0);
    state.counters["to_exit_median_ms"] = Percentile(exitMs, 0.5);
  }
}
BENCHMARK(StartToFirstPresentedFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
