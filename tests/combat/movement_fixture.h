// A flat ground, a main camera, an experience controller with a known speed table and a player
// monster with input state and movement controller, on a headless engine stepped at 60 Hz.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "combat/PlayerInputState.h"
#include "combat/ThirdPersonController.h"
#include "core/Constants.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "progression/XpController.h"

namespace movement_test {

constexpr float kDt = 1.0f / 60;

// Row i moves at 4 + 0.25 i m/s, so a speed names its row.
inline std::vector<PlayersLevel> SpeedTable() {
  std::vector<PlayersLevel> rows(10);
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].TargetXpToNewLevel = 100;
    rows[i].Health = 100.0f * static_cast<float>(i + 1);
    rows[i].speed = 4.0f + 0.25f * static_cast<float>(i);
  }
  return rows;
}

class MovementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetStderrEnabled(false);
    eng::PlayerPrefs::Install(&store_);
    engine_.emplace();
  }
  void TearDown() override {
    engine_.reset();
    eng::PlayerPrefs::Install(nullptr);
    eng::Log::SetStderrEnabled(true);
  }

  // The world up to the player; `withXp` false leaves the experience controller out.
  void World(bool withXp = true, float cameraYaw = 0.0f) {
    if (withXp)
      eng::GameObject::Create("XpController").AddComponent<XpController>().Palyerlevels =
          SpeedTable();
    auto& ground = eng::GameObject::Create("Ground");
    ground.AddComponent<eng::PlaneCollider>();
    auto& camera = eng::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetEulerAngles(glm::vec3(0, cameraYaw, 0));
  }
  // A bare player (no animator) unless the test builds its own.
  ThirdPersonController& Player() {
    auto& p = eng::GameObject::Create("Player");
    p.SetTag("Player");
    p.SetLayer(8);
    p.AddComponent<eng::CharacterController>();
    input = &p.AddComponent<PlayerInputState>();
    target = &eng::GameObject::Create("CameraTarget", &p);
    auto& c = p.AddComponent<ThirdPersonController>();
    c.CameraTarget = target;
    c.GroundLayers = 1;
    controller = &c;
    return c;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kDt);
  }
  void RunFor(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  glm::vec3 Position() const { return controller->transform().position(); }
  float Yaw() const { return controller->transform().eulerAngles().y; }

  eng::MemoryPrefStore store_;
  std::optional<eng::Engine> engine_;
  PlayerInputState* input = nullptr;
  ThirdPersonController* controller = nullptr;
  eng::GameObject* target = nullptr;
};

}  // namespace movement_test
