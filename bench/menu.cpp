// A frame of the main menu scene with every panel open and a finger moving over the level
// buttons: the cost of UI update and event dispatch per frame, and the heap allocations a
// steady frame makes (goal: none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "content/ContentLoader.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/audio/none/NullAudioBackend.h"
#include "platform/device/none/RecordingDevice.h"
#include "platform/input/Input.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "scenes/BuildList.h"

namespace {

std::atomic<long> gAllocations{0};
std::atomic<bool> gCounting{false};

}  // namespace

// GCC sees the replaced new and delete in one file and takes free() on new's pointer for a
// mismatch; here both sides are malloc and free on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr float kDt = 1.0f / 60;

void MainMenuEveryPanelOpen(benchmark::State& state) {
  eng::Log::SetStderrEnabled(false);
  eng::MemoryPrefStore store;
  eng::PlayerPrefs::Install(&store);
  std::vector<std::string> problems;
  auto content = ContentLoader::Load(ARENA_CONTENT_DIR, problems);
  if (!content) {
    state.SkipWithError("content did not load");
    return;
  }
  {
    eng::Engine engine;
    engine.AddModule(std::make_unique<eng::EventSystem>());
    engine.AddModule(std::make_unique<eng::TweenService>());
    engine.AddModule(std::make_unique<eng::NullAudioBackend>());
    engine.AddModule(std::make_unique<eng::RecordingDevice>());
    RegisterBuildList(engine, *content);
    engine.LoadSceneNow(1);
    for (const char* panel : {"LevelSelectionPanel", "SettingsPanel", "MoreGamesPanel",
                              "PrivacyPanel", "RateUsPanel", "ExitPanel"})
      engine.Find(std::string("MainMenu/Canvas/") + panel)->SetActive(true);
    for (int i = 0; i < 10; ++i) engine.Frame(kDt);

    // A finger held down and moving: every frame raycasts the whole canvas and drags.
    const auto* first = engine.Find("MainMenu/Canvas/LevelSelectionPanel/Levels/Level0");
    const glm::vec2 at = first->GetComponent<eng::RectTransform>()->ScreenRect().center();
    eng::Input::PointerEvent(0, eng::PointerPhase::Down, at);
    engine.Frame(kDt);
    int step = 0;
    long frames = 0;
    gAllocations = 0;
    for (auto _ : state) {
      eng::Input::PointerEvent(0, eng::PointerPhase::Move, at + glm::vec2((step++ % 40) * 8.0f, 0));
      gCounting = true;
      engine.Frame(kDt);
      gCounting = false;
      ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(gAllocations.load()) / static_cast<double>(frames) : 0.0;
    std::printf("main menu, every panel open: %ld objects, %.2f allocations per frame\n",
                static_cast<long>(engine.ObjectCount()), state.counters["allocs_per_frame"].value);
    eng::Input::PointerEvent(0, eng::PointerPhase::Up, at);
    engine.Frame(kDt);
  }
  eng::PlayerPrefs::Install(nullptr);
}
BENCHMARK(MainMenuEveryPanelOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
