// The fight's view helpers: a world-space bar never grows past its size on screen, fades near
// the camera and hides over the HUD; what stands between the camera and the player fades and
// comes back, while a big monster never does.
#include <gtest/gtest.h>

#include <memory>

#include "fx/OccluderFade.h"
#include "fx/WorldBarView.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace {

// Each test builds a small scene in front of a camera, steps the engine frame by frame and reads
// back scales, alphas and fade values. The fixture supplies a 60-degree camera and a physics
// world, and its helpers make bars and props. The bars share the static WorldBarView::keepClear
// list, so what one test adds must go before the next.
constexpr float kDt = 1.0f / 60;
constexpr int kProps = 10;

class FightViewTest : public ::testing::Test {
 protected:
  FightViewTest() {
    eng::Screen::SetSize(1280, 720);
    engine.AddModule(std::make_unique<eng::PhysicsWorld>());
    auto& camera = eng::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<eng::Camera>().fieldOfView = 60;
    cameraObject = &camera;
  }
  // The list is static and outlives the fixture. This body runs before the engine member is
  // destroyed, so the entries go while their objects still exist.
  ~FightViewTest() override { WorldBarView::keepClear.clear(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  // A 1.2 m wide bar at `at`, facing the camera.
  WorldBarView& Bar(glm::vec3 at) {
    auto& bar = eng::GameObject::Create("HPbar");
    bar.transform().SetPosition(at);
    bar.AddComponent<eng::Canvas>().renderMode = eng::CanvasRenderMode::WorldSpace;
    bar.AddComponent<eng::RectTransform>().sizeDelta = {1.2f, 0.15f};
    return bar.AddComponent<WorldBarView>();
  }
  // Collider on the root, mesh on a child: a fade read through Part shows that it reached the
  // renderers below the object that was hit.
  eng::GameObject& Prop(const char* name, glm::vec3 at, const char* tag = "Untagged") {
    auto& prop = eng::GameObject::Create(name);
    prop.SetLayer(kProps);
    prop.SetTag(tag);
    prop.transform().SetPosition(at);
    prop.AddComponent<eng::BoxCollider>().size = glm::vec3(1.5f);
    auto& part = eng::GameObject::Create("Part", &prop);
    part.SetLayer(kProps);
    part.AddComponent<eng::MeshRenderer>().mesh = eng::Meshes::Box(glm::vec3(1.5f));
    return prop;
  }
  static float Fade(const eng::GameObject& prop) {
    return prop.FindChild("Part")->GetComponent<eng::MeshRenderer>()->fade;
  }

  eng::Engine engine;
  eng::GameObject* cameraObject = nullptr;
};

TEST_F(FightViewTest, ABarKeepsItsSizeOnScreenAndFadesNearTheCamera) {
  auto& far = Bar({0, 0, 20});
  auto& near = Bar({0, 0, 4.5f});
  auto& close = Bar({0, 0, 1.5f});
  Frames(2);
  EXPECT_FLOAT_EQ(far.transform().localScale.x, 1.0f) << "small enough at 20 m";
  // 1.2 m at 4.5 m would span about 0.23 of the screen's height: held at 0.16.
  EXPECT_LT(near.transform().localScale.x, 0.75f);
  // 0.5236 rad is half of the 60-degree view, so the divisor is the view's height at 4.5 m, about
  // 5.2 m. 1.2 / 5.2 gives 0.23, and a scale near 0.69 brings that down to 0.16.
  const float onScreen = 1.2f * near.transform().localScale.x / (2 * 4.5f * std::tan(0.5236f));
  EXPECT_NEAR(onScreen, near.maxScreenWidth, 0.005f);
  EXPECT_FLOAT_EQ(far.alpha(), 1.0f);
  EXPECT_GT(near.alpha(), 0.0f);
  EXPECT_LT(near.alpha(), 1.0f);
  EXPECT_FLOAT_EQ(close.alpha(), 0.0f);
  EXPECT_FLOAT_EQ(close.gameObject().GetComponent<eng::CanvasGroup>()->alpha, 0.0f);
}

TEST_F(FightViewTest, ABarOverTheHudHidesAndComesBack) {
  auto& hud = eng::GameObject::Create("Canvas");
  hud.AddComponent<eng::RectTransform>();
  hud.AddComponent<eng::Canvas>();
  auto& button = eng::GameObject::Create("Button", &hud);
  auto& rt = button.AddComponent<eng::RectTransform>();
  rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
  rt.sizeDelta = {300, 300};  // over the screen's centre
  WorldBarView::keepClear.emplace_back(&rt);
  auto& bar = Bar({0, 0, 20});
  Frames(30);
  EXPECT_FLOAT_EQ(bar.alpha(), 0.0f);
  // The button's entry stays in keepClear; switching its object off is enough for the bar to
  // return.
  button.SetActive(false);
  Frames(30);
  EXPECT_FLOAT_EQ(bar.alpha(), 1.0f);
  bar.hidden = true;
  Frames(1);
  EXPECT_FLOAT_EQ(bar.alpha(), 0.0f);
}

TEST_F(FightViewTest, WhatStandsInTheWayFadesAndComesBackButABigMonsterStays) {
  auto& player = eng::GameObject::Create("Player");
  player.transform().SetPosition({0, -1.2f, 10});
  auto& fade = cameraObject->AddComponent<OccluderFade>();
  fade.target = &player;
  fade.layers = 1u << kProps;
  auto& rock = Prop("Rock", {0, 0, 5});
  auto& aside = Prop("Aside", {6, 0, 5});
  // As large as the rock, on the same layer and also in line with the player, so only its name and
  // tag set it apart.
  auto& monster = Prop("Hydra", {0, 0, 3}, "EnemyAi");
  Frames(30);
  EXPECT_FLOAT_EQ(Fade(rock), fade.fadedAlpha);
  EXPECT_FLOAT_EQ(Fade(aside), 1.0f);
  EXPECT_FLOAT_EQ(Fade(monster), 1.0f);
  EXPECT_TRUE(fade.isFaded(rock));
  // At x = 6 the 1.5-wide box starts at 5.25, well clear of the line from the camera to the player
  // at x = 0.
  rock.transform().SetPosition({6, 0, 8});
  Frames(2);
  EXPECT_GT(Fade(rock), fade.fadedAlpha) << "eases back, no pop";
  EXPECT_LT(Fade(rock), 1.0f);
  Frames(30);
  EXPECT_FLOAT_EQ(Fade(rock), 1.0f);
  EXPECT_FALSE(fade.isFaded(rock));
}

}  // namespace
