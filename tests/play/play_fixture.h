// Shared by the level-play and enemy tests: a headless engine with a memory store, the sound
// manager with a stand-in for every clip, a combat controller for the alive flag and an
// experience controller with a simple level table. Records sounds as "op:Clip".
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
#include "combat/attacks.h"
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
#include "platform/ui/Image.h"
#include "play/GameplayManager.h"
#include "progression/XpController.h"

namespace play_test {

constexpr float kFrame = 1.0f / 60;

class Recorder : public eng::EngineListener {
 public:
  void OnSound(std::string_view, std::string_view op, std::string_view clip, bool, float) override {
    sounds.push_back(std::string(op) + ":" + std::string(clip));
  }
  void OnDevice(std::string_view op, std::string_view) override { device.emplace_back(op); }
  std::vector<std::string> sounds;  // "one_shot:ButtonClick", "play:GamePlayClip", "stop:..."
  std::vector<std::string> device;
};

class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetStderrEnabled(false);
    eng::PlayerPrefs::Install(&store_);
    eng::EngineEvents::AddListener(&recorder_);
    eng::Screen::SetSize(1920, 1080);
    eng::Random::Seed(7);
    eng::Time::SetTimeScale(1.0f);
    engine_.emplace();
    engine_->AddModule(std::make_unique<eng::EventSystem>());
    engine_->AddModule(std::make_unique<eng::TweenService>());
    engine_->AddModule(std::make_unique<eng::NullAudioBackend>());
    engine_->AddModule(std::make_unique<eng::RecordingDevice>());
    auto& sound = eng::GameObject::Create("SoundManager");
    auto& clips = sound.AddComponent<AudioClipsSource>();
    for (std::string_view name : AudioClipsSource::ClipNames())
      if (auto* field = clips.FieldNamed(name))
        *field =
            std::make_shared<eng::AudioClip>(std::string(name), std::string(name) + ".wav", 0.5f);
    sound.AddComponent<SoundManager>();

    std::vector<PlayersLevel> rows(12);
    for (size_t i = 0; i < rows.size(); ++i) {
      rows[i].TargetXpToNewLevel = 100.0f * static_cast<float>(i + 1);
      rows[i].Health = 500.0f + 50.0f * static_cast<float>(i);
      rows[i].speed = 4.0f;
    }
    auto& xp = eng::GameObject::Create("XpController").AddComponent<XpController>();
    xp.Palyerlevels = std::move(rows);

    auto& player = eng::GameObject::Create("Player");
    combat_ = &player.AddComponent<attacks>();
    combat_->SetEnabled(false);  // only its alive flag is used here
    Constants::selectedLevel = 0;
    GameplayManager::WinCondition = 0;
  }
  void TearDown() override {
    engine_.reset();
    eng::EngineEvents::RemoveListener(&recorder_);
    eng::PlayerPrefs::Install(nullptr);
    eng::Time::SetTimeScale(1.0f);
    eng::Log::SetStderrEnabled(true);
  }

  // Builds inside a template, so Awake runs after the builder has set the fields, as in a scene.
  eng::GameObject& Build(std::function<eng::GameObject&()> builder) {
    const std::string name = "fixture" + std::to_string(++templates_);
    engine_->RegisterTemplate(name, std::move(builder));
    return *engine_->Instantiate(name, glm::vec3(0), glm::quat(1, 0, 0, 0));
  }
  eng::GameObject& Point(const std::string& name, glm::vec3 at) {
    auto& o = eng::GameObject::Create(name);
    o.transform().SetPosition(at);
    return o;
  }
  static eng::Image& Bar(const std::string& name, eng::GameObject* parent = nullptr) {
    auto& image = eng::GameObject::Create(name, parent).AddComponent<eng::Image>();
    image.SetFillAmount(1.0f);
    return image;
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine_->Frame(kFrame);
  }
  // Runs frames until `seconds` of game time have passed since `from`.
  void RunUntil(double from, double seconds) {
    while (eng::Time::time() - from < seconds - 1e-6) engine_->Frame(kFrame);
  }
  void RunFor(double seconds) { RunUntil(eng::Time::time(), seconds); }
  int Count(const std::string& sound) const {
    return static_cast<int>(std::count(recorder_.sounds.begin(), recorder_.sounds.end(), sound));
  }
  bool alive() const { return combat_->isAlive; }

  eng::MemoryPrefStore store_;
  Recorder recorder_;
  std::optional<eng::Engine> engine_;
  attacks* combat_ = nullptr;
  int templates_ = 0;
};

}  // namespace play_test
