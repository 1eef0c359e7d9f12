// The fixture the game folders' tests build on: a headless engine stepped at 60 Hz with a memory
// store, a quiet log and a recorder of what the game does as seen from outside (sounds, store
// writes, device requests), and helpers to build objects as a scene builder does.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioClipsSource.h"
#include "audio/SoundManager.h"
#include "core/Constants.h"
#include "platform/Engine.h"
#include "platform/EngineEvents.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/audio/none/NullAudioBackend.h"
#include "platform/device/none/RecordingDevice.h"
#include "platform/input/Screen.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/EventSystem.h"

namespace game_test {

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
  int Count(std::string_view sound) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
  }

  std::vector<std::string> sounds;  // "one_shot:ButtonClick", "play:MainMenuClip", "stop:..."
  std::vector<std::string> writes;  // keys
  std::vector<std::string> device;  // "vibrate:", "quit:", "open_url:..."
};

// SetUp leaves a bare engine; a folder's fixture adds the modules and objects its tests need.
class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetStderrEnabled(false);
    eng::PlayerPrefs::Install(&store_);
    eng::EngineEvents::AddListener(&recorder_);
    eng::Screen::SetSize(1920, 1080);
    eng::Random::Seed(7);
    eng::Time::SetTimeScale(1.0f);
    Constants::selectedLevel = 0;
    engine_.emplace();
  }
  void TearDown() override {
    engine_.reset();
    eng::EngineEvents::RemoveListener(&recorder_);
    eng::PlayerPrefs::Install(nullptr);
    eng::Time::SetTimeScale(1.0f);
    eng::Log::SetStderrEnabled(true);
  }

  // The engine modules of a headless scene: events, tweens, silent audio and a recording device.
  void AddModules() {
    engine_->AddModule(std::make_unique<eng::EventSystem>());
    engine_->AddModule(std::make_unique<eng::TweenService>());
    engine_->AddModule(std::make_unique<eng::NullAudioBackend>());
    device_ = &engine_->AddModule(std::make_unique<eng::RecordingDevice>());
  }
  // A sound manager whose named clips are stand-ins; with no names, every clip of the registry.
  SoundManager& AddSoundManager(std::initializer_list<std::string_view> names = {}) {
    auto& sound = eng::GameObject::Create("SoundManager");
    auto& clips = sound.AddComponent<AudioClipsSource>();
    auto standIn = [&clips](std::string_view name) {
      if (auto* field = clips.FieldNamed(name))
        *field =
            std::make_shared<eng::AudioClip>(std::string(name), std::string(name) + ".wav", 0.5f);
    };
    if (names.size() == 0)
      for (std::string_view name : AudioClipsSource::ClipNames()) standIn(name);
    for (std::string_view name : names) standIn(name);
    return sound.AddComponent<SoundManager>();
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
  // Runs frames until `seconds` of game time have passed since `from`.
  void RunUntil(double from, double seconds) {
    while (eng::Time::time() - from < seconds - 1e-6) engine_->Frame(kFrame);
  }
  void RunFor(double seconds) { RunUntil(eng::Time::time(), seconds); }
  int Count(std::string_view sound) const { return recorder_.Count(sound); }

  eng::MemoryPrefStore store_;
  Recorder recorder_;
  std::optional<eng::Engine> engine_;
  eng::RecordingDevice* device_ = nullptr;  // set by AddModules
  int templates_ = 0;
};

}  // namespace game_test
