// Shared by the menu tests: an engine with a memory store, the event system, tweens, the
// headless audio backend, a recording device and a sound manager whose clips are stand-ins;
// records sounds, store writes and device requests as they are seen from outside.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioClipsSource.h"
#include "audio/SoundManager.h"
#include "core/Constants.h"
#include "platform/Engine.h"
#include "platform/EngineEvents.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "platform/audio/none/NullAudioBackend.h"
#include "platform/device/none/RecordingDevice.h"
#include "platform/input/Screen.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/EventSystem.h"

namespace flow_test {

constexpr float kFrame = 1.0f / 60;

class Recorder : public eng::EngineListener {
 public:
  void OnSound(std::string_view, std::string_view op, std::string_view clip, bool, float) override {
    sounds.push_back(std::string(op) + ":" + std::string(clip));
  }
  void OnPrefWrite(std::string_view key, const eng::PrefValue&) override {
    writes.emplace_back(key);
  }
  void OnDevice(std::string_view op, std::string_view arg) override {
    device.push_back(std::string(op) + ":" + std::string(arg));
  }
  void Clear() {
    sounds.clear();
    writes.clear();
    device.clear();
  }
  std::vector<std::string> sounds;  // "one_shot:ButtonClick", "play:MainMenuClip", ...
  std::vector<std::string> writes;  // keys
  std::vector<std::string> device;  // "quit:", "open_url:..."
};

class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetStderrEnabled(false);
    eng::PlayerPrefs::Install(&store_);
    eng::EngineEvents::AddListener(&recorder_);
    eng::Screen::SetSize(1920, 1080);
    engine_.emplace();
    engine_->AddModule(std::make_unique<eng::EventSystem>());
    engine_->AddModule(std::make_unique<eng::TweenService>());
    engine_->AddModule(std::make_unique<eng::NullAudioBackend>());
    device_ = &engine_->AddModule(std::make_unique<eng::RecordingDevice>());
    auto& sound = eng::GameObject::Create("SoundManager");
    auto& clips = sound.AddComponent<AudioClipsSource>();
    for (const char* name :
         {"ButtonClick", "BackButtonClip", "MainMenuClip", "GamePlayClip", "xpgain"}) {
      auto clip = std::make_shared<eng::AudioClip>(name, std::string(name) + ".wav", 0.5f);
      if (auto* field = clips.FieldNamed(name)) *field = clip;
    }
    sound.AddComponent<SoundManager>();
    Constants::selectedLevel = 0;
  }
  void TearDown() override {
    engine_.reset();
    eng::EngineEvents::RemoveListener(&recorder_);
    eng::PlayerPrefs::Install(nullptr);
    eng::Log::SetStderrEnabled(true);
  }

  // Builds inside a template, so Awake runs after the builder has set the fields, as in a scene.
  eng::GameObject& Build(std::function<eng::GameObject&()> builder) {
    const std::string name = "fixture" + std::to_string(++templates_);
    engine_->RegisterTemplate(name, std::move(builder));
    return *engine_->Instantiate(name, glm::vec3(0), glm::quat(1, 0, 0, 0));
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine_->Frame(kFrame);
  }
  void RunFor(double seconds) {
    const double from = eng::Time::time();
    while (eng::Time::time() - from < seconds - 1e-6) engine_->Frame(kFrame);
  }
  int Count(const std::string& sound) const {
    return static_cast<int>(std::count(recorder_.sounds.begin(), recorder_.sounds.end(), sound));
  }

  eng::MemoryPrefStore store_;
  Recorder recorder_;
  std::optional<eng::Engine> engine_;
  eng::RecordingDevice* device_ = nullptr;
  int templates_ = 0;
};

}  // namespace flow_test
