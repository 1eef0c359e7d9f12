// The main menu scene as the game builds it, headless: memory store, event system, key
// navigation, tweens, silent audio and a recording device. Shared by the screen tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "platform/Accessibility.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/ads/sim/SimulatedAdNetworks.h"
#include "platform/audio/none/NullAudioBackend.h"
#include "platform/device/none/RecordingDevice.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiNavigator.h"
#include "scenes/BuildList.h"

namespace scene_test {

class MenuScene {
 public:
  // Call from SetUp; `scene` is the build index to start in.
  void Start(int scene = 1) {
    eng::Log::SetStderrEnabled(false);
    eng::PlayerPrefs::Install(&store_);
    eng::Input::Reset();
    std::vector<std::string> problems;
    content_ = ContentLoader::Load(ARENA_CONTENT_DIR, problems);
    ASSERT_TRUE(content_) << (problems.empty() ? "" : problems.front());
    engine_.emplace();
    engine_->AddModule(std::make_unique<eng::NullAudioBackend>());
    engine_->AddModule(std::make_unique<eng::RecordingDevice>());
    engine_->AddModule(std::make_unique<eng::EventSystem>());
    navigator_ = &engine_->AddModule(std::make_unique<eng::UiNavigator>());
    engine_->AddModule(std::make_unique<eng::TweenService>());
    engine_->AddModule(std::make_unique<eng::SimulatedAdNetworks>(content_->ads.simulation));
    RegisterBuildList(*engine_, *content_);
    engine_->LoadSceneNow(scene);
    Frames(1);
  }
  void Stop() {
    engine_.reset();
    eng::Accessibility::Reset();  // a scene test's settings must not reach the next test
    eng::Input::Reset();
    eng::Screen::SetSize(1920, 1080);
    eng::Screen::SetBottomInset(0);
    eng::PlayerPrefs::Install(nullptr);
    eng::Log::SetStderrEnabled(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(1.0f / 60);
  }
  // A key pressed for one frame and released in the next.
  void Tap(const char* key) {
    eng::Input::SetKey(key, true);
    Frames(1);
    eng::Input::SetKey(key, false);
    Frames(1);
  }
  eng::GameObject* Find(const std::string& path) { return engine_->Find(path); }
  bool Shown(const std::string& path) {
    eng::GameObject* o = Find(path);
    return o && o->activeInHierarchy();
  }

  eng::MemoryPrefStore store_;
  std::optional<Content> content_;
  std::optional<eng::Engine> engine_;
  eng::UiNavigator* navigator_ = nullptr;
};

}  // namespace scene_test
