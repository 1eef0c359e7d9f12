// Shared by the experience tests: an engine with a memory preference store, tweens and a sound
// manager whose xpgain plays are counted, and helpers to build a level table and panel widgets.
#pragma once

#include <gtest/gtest.h>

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
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/XpController.h"

namespace progression_test {

// Counts what the experience code is seen to do from outside: sounds and store writes.
class Recorder : public eng::EngineListener {
 public:
  void OnSound(std::string_view, std::string_view op, std::string_view clip, bool, float) override {
    if (clip == "xpgain" && op == "one_shot") ++xpgains;
  }
  void OnPrefWrite(std::string_view, const eng::PrefValue&) override { ++prefWrites; }

  int xpgains = 0;
  int prefWrites = 0;
};

// Ten rows whose targets come from `targets` (the rest 1000); health 100, 200, ... so a row's
// health names it, and row 9 (health 1000) is the full bar.
inline std::vector<PlayersLevel> Table(std::vector<float> targets, size_t rows = 10) {
  std::vector<PlayersLevel> table(rows);
  for (size_t i = 0; i < rows; ++i) {
    table[i].TargetXpToNewLevel = i < targets.size() ? targets[i] : 1000.0f;
    table[i].Health = 100.0f * static_cast<float>(i + 1);
    table[i].speed = 4.0f + 0.1f * static_cast<float>(i);
    table[i].PunchPower = 10.0f + static_cast<float>(i);
    table[i].JumpPower = 20.0f;
    table[i].LaserPower = 30.0f;
    table[i].FirePower = 99.0f;
  }
  return table;
}

class ProgressionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetStderrEnabled(false);
    eng::PlayerPrefs::Install(&store_);
    eng::EngineEvents::AddListener(&recorder_);
    FreshEngine();
  }
  void TearDown() override {
    engine_.reset();
    eng::EngineEvents::RemoveListener(&recorder_);
    eng::PlayerPrefs::Install(nullptr);
    eng::Log::SetStderrEnabled(true);
  }

  // A new engine with the tween service and a sound manager whose xpgain clip is a stand-in.
  void FreshEngine() {
    engine_.reset();
    engine_.emplace();
    engine_->AddModule(std::make_unique<eng::TweenService>());
    auto& sound = eng::GameObject::Create("SoundManager");
    sound.AddComponent<AudioClipsSource>().xpgain =
        std::make_shared<eng::AudioClip>("xpgain", "xpgain.wav", 0.5f);
    sound.AddComponent<SoundManager>();
  }
  XpController& MakeController(std::vector<PlayersLevel> table) {
    auto& xp = eng::GameObject::Create("XpController").AddComponent<XpController>();
    xp.Palyerlevels = std::move(table);
    return xp;
  }
  eng::Text& MakeText(const char* name) {
    return eng::GameObject::Create(name).AddComponent<eng::Text>();
  }
  eng::Image& MakeImage(const char* name) {
    return eng::GameObject::Create(name).AddComponent<eng::Image>();
  }
  static void Progress(int level, float xp) {
    Constants::SetPlayerLvl(level);
    Constants::SetPlayerXp(xp);
  }
  // Runs frames of 1/60 s until `seconds` of game time have passed since `from`.
  void RunUntil(double from, double seconds) {
    while (eng::Time::time() - from < seconds) engine_->Frame(1.0f / 60);
  }
  void RunFor(double seconds) { RunUntil(eng::Time::time(), seconds); }

  eng::MemoryPrefStore store_;
  Recorder recorder_;
  std::optional<eng::Engine> engine_;
};

}  // namespace progression_test
