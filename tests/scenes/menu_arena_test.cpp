// The main menu shows the arena behind its buttons: the player's monster idles in it and the
// camera circles it slowly on game time, keeping its distance.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "flow/MenuCameraOrbit.h"
#include "platform/anim/Animator.h"
#include "scenes/menu_scene_fixture.h"

namespace {

class MenuArena : public ::testing::Test, protected scene_test::MenuScene {
 protected:
  void SetUp() override { Start(1); }
  void TearDown() override { Stop(); }
};

TEST_F(MenuArena, TheMonsterIdlesInTheArenaAndTheCameraCirclesIt) {
  ASSERT_NE(Find("MainMenu/Enviornment/Terrain"), nullptr);
  eng::GameObject* monster = Find("MainMenu/MenuMonster");
  ASSERT_NE(monster, nullptr);
  EXPECT_NE(monster->GetComponent<eng::Animator>(), nullptr);
  eng::GameObject* camera = Find("MainMenu/Main Camera");
  ASSERT_NE(camera, nullptr);
  const auto* orbit = camera->GetComponent<MenuCameraOrbit>();
  ASSERT_NE(orbit, nullptr);
  auto flat = [&](glm::vec3 p) { return glm::vec2(p.x - orbit->centre.x, p.z - orbit->centre.z); };
  const glm::vec3 before = camera->transform().position();
  Frames(120);
  const glm::vec3 after = camera->transform().position();
  EXPECT_NEAR(glm::length(flat(after)), orbit->radius, 1e-3f);
  // Two seconds at six degrees a second: twelve degrees round the circle.
  const float turned =
      glm::degrees(std::acos(glm::dot(glm::normalize(flat(before)), glm::normalize(flat(after)))));
  EXPECT_NEAR(turned, 12.0f, 0.5f);
}

}  // namespace
