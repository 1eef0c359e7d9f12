// A small world for the renderer's tests and benchmark: meshes on layers with cull distances,
// a world-space bar, a screen panel with a half-filled image and a text, and optionally a
// gameplay-sized crowd of props and particle systems. Header only: test and bench targets
// include it without a library of their own.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace render_scene {

inline constexpr glm::vec4 kClear{0.10f, 0.12f, 0.20f, 1.0f};
inline constexpr glm::vec4 kNearColor{0.95f, 0.10f, 0.10f, 1.0f};  // unlit: exact on screen
inline constexpr glm::vec4 kFarColor{0.10f, 0.95f, 0.10f, 1.0f};
inline constexpr glm::vec4 kFillColor{0.95f, 0.85f, 0.10f, 1.0f};
inline constexpr int kNearLayer = 3;
inline constexpr int kFarLayer = 10;
inline constexpr float kFarLayerDistance = 20.0f;

struct Options {
  int props = 0;      // extra lit props on a grid (the benchmark's crowd)
  int particles = 0;  // particle systems among them
  int bars = 0;       // world-space health bars over props
};

// Objects the tests look at; valid until the engine destroys the scene.
struct Built {
  eng::Camera* camera;
  eng::GameObject* nearBox;  // layer 3, 10 units ahead: drawn
  eng::GameObject* farBox;   // layer 10, 30 units ahead, beyond its 20-unit cull distance
  eng::Image* fill;          // horizontal fill 0.5 on the screen panel
  eng::Text* label;
};

inline eng::GameObject& Prop(const std::string& name, std::shared_ptr<const eng::Mesh> mesh,
                             glm::vec4 color, eng::MaterialKind material, glm::vec3 at, int layer) {
  eng::GameObject& o = eng::GameObject::Create(name);
  o.SetLayer(layer);
  o.transform().localPosition = at;
  auto& r = o.AddComponent<eng::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.color = color;
  r.material = material;
  return o;
}

inline eng::RectTransform& UiNode(const std::string& name, eng::GameObject& parent,
                                  glm::vec2 anchored, glm::vec2 size) {
  eng::GameObject& o = eng::GameObject::Create(name, &parent);
  auto& rt = o.AddComponent<eng::RectTransform>();
  rt.anchoredPosition = anchored;
  rt.sizeDelta = size;
  return rt;
}

inline Built Build(const Options& options = {}) {
  Built b{};
  eng::RenderSettings::Reset();
  eng::RenderSettings::fogEnabled = true;
  eng::RenderSettings::fogStart = 80.0f;
  eng::RenderSettings::fogEnd = 400.0f;

  eng::GameObject& cam = eng::GameObject::Create("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().localPosition = {0.0f, 1.0f, -10.0f};
  b.camera = &cam.AddComponent<eng::Camera>();
  b.camera->clearColor = kClear;
  b.camera->layerCullDistances[kFarLayer] = kFarLayerDistance;

  eng::GameObject& sun = eng::GameObject::Create("Sun");
  sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
  sun.AddComponent<eng::Light>();

  Prop("Ground", eng::Meshes::Plane({400.0f, 400.0f}), {0.35f, 0.45f, 0.30f, 1.0f},
       eng::MaterialKind::Lit, {0.0f, -1.5f, 0.0f}, 0);
  b.nearBox = &Prop("NearBox", eng::Meshes::Box({2.0f, 2.0f, 2.0f}), kNearColor,
                    eng::MaterialKind::Unlit, {-3.0f, 1.0f, 0.0f}, kNearLayer);
  b.farBox = &Prop("FarBox", eng::Meshes::Box({6.0f, 6.0f, 6.0f}), kFarColor,
                   eng::MaterialKind::Unlit, {4.0f, 1.0f, 20.0f}, kFarLayer);

  // The crowd: rows of props left and right of the view, like the arena's scenery.
  const std::shared_ptr<const eng::Mesh> shapes[] = {
      eng::Meshes::Box({1.0f, 2.0f, 1.0f}), eng::Meshes::Sphere(0.8f),
      eng::Meshes::Cylinder(0.5f, 2.0f), eng::Meshes::Cone(0.8f, 2.0f),
      eng::Meshes::Capsule(0.5f, 2.0f)};
  for (int i = 0; i < options.props; ++i) {
    const float x = static_cast<float>((i % 20) - 10) * 4.0f;
    const float z = 15.0f + static_cast<float>(i / 20) * 6.0f;
    const glm::vec4 color{0.3f + 0.03f * static_cast<float>(i % 20), 0.4f, 0.6f, 1.0f};
    eng::GameObject& p = Prop("Prop" + std::to_string(i), shapes[i % 5], color,
                              eng::MaterialKind::Lit, {x, 0.0f, z}, i % 2 ? kNearLayer : 0);
    if (i < options.particles) {
      auto& ps = p.AddComponent<eng::ParticleSystem>();
      ps.emissionRate = 40.0f;
      ps.lifetime = 1.2f;
      ps.startSpeed = 3.0f;
      ps.startSize = 0.4f;
      ps.transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
      ps.colorOverLife = {{1.0f, 0.6f, 0.1f, 1.0f}, {0.6f, 0.1f, 0.0f, 0.0f}};
    }
    if (i < options.bars) {
      eng::GameObject& bar = eng::GameObject::Create("Bar", &p);
      bar.transform().localPosition = {0.0f, 2.0f, 0.0f};
      auto& canvas = bar.AddComponent<eng::Canvas>();
      canvas.renderMode = eng::CanvasRenderMode::WorldSpace;
      bar.AddComponent<eng::RectTransform>().sizeDelta = {2.0f, 0.25f};
      auto& back = UiNode("Back", bar, {0, 0}, {2.0f, 0.25f});
      back.gameObject().AddComponent<eng::Image>().color = {0.1f, 0.1f, 0.1f, 1.0f};
      auto& fill = UiNode("Fill", bar, {0, 0}, {2.0f, 0.25f});
      auto& image = fill.gameObject().AddComponent<eng::Image>();
      image.color = {0.9f, 0.1f, 0.1f, 1.0f};
      image.type = eng::ImageType::Filled;
      image.SetFillAmount(0.3f + 0.05f * static_cast<float>(i % 10));
    }
  }

  // A world-space health bar over the near box.
  eng::GameObject& bar = eng::GameObject::Create("HealthBar", b.nearBox);
  bar.transform().localPosition = {0.0f, 1.6f, 0.0f};
  auto& barCanvas = bar.AddComponent<eng::Canvas>();
  barCanvas.renderMode = eng::CanvasRenderMode::WorldSpace;
  bar.AddComponent<eng::RectTransform>().sizeDelta = {2.0f, 0.3f};
  auto& barFill = UiNode("Fill", bar, {0, 0}, {2.0f, 0.3f});
  auto& barImage = barFill.gameObject().AddComponent<eng::Image>();
  barImage.color = {0.1f, 0.9f, 0.2f, 1.0f};
  barImage.type = eng::ImageType::Filled;
  barImage.SetFillAmount(0.75f);

  // The screen panel, top left: a dark panel, a half-filled bar and a text.
  eng::GameObject& canvasObject = eng::GameObject::Create("Canvas");
  auto& canvas = canvasObject.AddComponent<eng::Canvas>();
  canvas.referenceResolution = {1280.0f, 720.0f};
  auto& panel = UiNode("Panel", canvasObject, {-380.0f, 220.0f}, {480.0f, 240.0f});
  panel.gameObject().AddComponent<eng::Image>().color = {0.05f, 0.05f, 0.05f, 0.85f};
  auto& fill = UiNode("Fill", panel.gameObject(), {0.0f, 60.0f}, {400.0f, 50.0f});
  b.fill = &fill.gameObject().AddComponent<eng::Image>();
  b.fill->color = kFillColor;
  b.fill->type = eng::ImageType::Filled;
  b.fill->fillMethod = eng::FillMethod::Horizontal;
  b.fill->SetFillAmount(0.5f);
  auto& label = UiNode("Label", panel.gameObject(), {0.0f, -40.0f}, {440.0f, 80.0f});
  b.label = &label.gameObject().AddComponent<eng::Text>();
  b.label->SetText("Monster Arena 123");
  b.label->fontSize = 40;
  b.label->alignment = eng::TextAlign::MiddleCenter;
  b.label->color = {1.0f, 1.0f, 1.0f, 1.0f};
  return b;
}

}  // namespace render_scene
