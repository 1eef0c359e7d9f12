// The game fixture with a flat ground, a main camera, an experience controller with a known
// speed table and a player monster with input state and movement controller.
#pragma once

#include <vector>

#include "combat/PlayerInputState.h"
#include "combat/ThirdPersonController.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PlaneCollider.h"
#include "progression/XpController.h"
#include "support/GameTest.h"

namespace movement_test {

constexpr float kDt = game_test::kFrame;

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

class MovementTest : public game_test::GameTest {
 protected:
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
  glm::vec3 Position() const { return controller->transform().position(); }
  float Yaw() const { return controller->transform().eulerAngles().y; }

  PlayerInputState* input = nullptr;
  ThirdPersonController* controller = nullptr;
  eng::GameObject* target = nullptr;
};

}  // namespace movement_test
