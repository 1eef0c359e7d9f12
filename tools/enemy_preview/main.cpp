// Looks at the enemies without a level: builds a lit stage, lines up the enemy templates (or
// one of them) in front of the camera, optionally shows their effects or holds them in one
// animator state, runs a few seconds in a window and writes the last frame as a PNG.
//
//   enemy-preview [--kind NAME] [--state STATE] [--effects] [--seconds S] [--yaw DEG]
//                 [--distance M] [--look-at HEIGHT] --screenshot FILE
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/ContentLoader.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ai/NpcAi.h"
#include "platform/anim/Animator.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/input/Screen.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/sdl/SdlWindow.h"
#include "scenes/templates/EnemyTemplates.h"

namespace {

// Defaults double as "not given" marks. An empty kind means the whole line-up, an empty state
// leaves the animators alone, and an empty screenshot skips the capture. A distance of 0 or less
// asks for an automatic one, while lookAt needs a negative mark because 0, ground level, is a
// valid height to aim at.
struct Args {
  std::string kind, state, screenshot;
  bool effects = false;
  // The run length is turned into fixed steps of 1/60 s, so 2.0 gives 120 frames however long each
  // takes to draw.
  float seconds = 2.0f, yaw = 200.0f, distance = 0.0f, lookAt = -1.0f;
};

// One list serves every kind: a path that the given enemy lacks is not found and is skipped, so
// the caller need not know which effects belong to whom.
void ShowEffects(eng::GameObject& root) {
  using namespace enemy_parts;
  std::vector<std::string_view> paths(std::begin(kHydraFlame), std::end(kHydraFlame));
  paths.insert(paths.end(), std::begin(kDragonFlame), std::end(kDragonFlame));
  paths.insert(paths.end(), {kCockrichWind, kMecPunch, kMecJump, kMecLaser});
  for (std::string_view p : paths)
    if (auto* fx = root.FindChild(p)) fx->SetActive(true);
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Advances i past the value so that the loop does not read it as an option. After the last
    // argument it yields "", which leaves a text option unset and which strtof turns into 0; a
    // trailing --seconds therefore runs no frames.
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--kind")
      a.kind = next();
    else if (arg == "--state")
      a.state = next();
    else if (arg == "--effects")
      a.effects = true;
    else if (arg == "--seconds")
      a.seconds = std::strtof(next(), nullptr);
    else if (arg == "--yaw")
      a.yaw = std::strtof(next(), nullptr);
    else if (arg == "--distance")
      a.distance = std::strtof(next(), nullptr);
    else if (arg == "--look-at")
      a.lookAt = std::strtof(next(), nullptr);
    else if (arg == "--screenshot")
      a.screenshot = next();
    else {
      std::fprintf(stderr, "enemy-preview: unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  std::vector<std::string> problems;
  auto content = ContentLoader::Load(ARENA_CONTENT_DIR, problems);
  // Problems are printed even when loading succeeds; only a null result ends the run.
  for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
  if (!content) return 2;

  std::string error;
  auto window = eng::SdlWindow::Open("enemy preview", 1280, 720, error);
  if (!window) {
    std::fprintf(stderr, "enemy-preview: %s\n", error.c_str());
    return 1;
  }
  // Takes the size the window really got in pixels, which can differ from the 1280x720 asked for.
  eng::Screen::SetSize(window->drawableSize().x, window->drawableSize().y);
  int status = 0;
  {
    // The inner scope destroys the engine, and the renderer it owns, before the window that the
    // renderer was created on. status sits outside so it survives that teardown.
    eng::Engine engine;
    auto renderer = eng::GlRenderer::Create(*window, eng::GlRenderer::kDefaultFont, error);
    if (!renderer) {
      std::fprintf(stderr, "enemy-preview: %s\n", error.c_str());
      return 1;
    }
    engine.AddModule(std::move(renderer));
    // Must come before the Instantiate calls below, which look templates up by kind name.
    RegisterEnemyTemplates(engine, *content);

    const WorldContent& w = content->world;
    eng::RenderSettings::ambientColor = w.ambient;
    eng::RenderSettings::fogEnabled = true;
    eng::RenderSettings::fogColor = w.fogColor;
    eng::RenderSettings::fogStart = w.fogStart;
    eng::RenderSettings::fogEnd = w.fogEnd;
    auto& sun = eng::GameObject::Create("Sun");
    sun.transform().SetEulerAngles(w.lightEuler);
    sun.AddComponent<eng::Light>().intensity = w.lightIntensity;
    auto& ground = eng::GameObject::Create("Ground");
    auto& gr = ground.AddComponent<eng::MeshRenderer>();
    gr.mesh = eng::Meshes::Plane({400.0f, 400.0f});
    gr.color = w.terrainColor;
    ground.AddComponent<eng::PlaneCollider>();

    std::vector<std::string> kinds;
    if (!a.kind.empty())
      kinds.push_back(a.kind);
    else
      for (const char* n : EnemyContent::kEnemyKindNames) kinds.emplace_back(n);
    float x = 0.0f, span = 0.0f;
    std::vector<float> widths;
    // Width of the slot each enemy stands in: narrow for names containing "Rex", wide for the
    // rest.
    for (const auto& k : kinds) widths.push_back(k.find("Rex") != std::string::npos ? 3.5f : 11.0f);
    for (float wd : widths) span += wd;
    // Centres the row on x = 0. Slots of 3.5 and 11 span 14.5, so x starts at -7.25; adding half a
    // slot before and after each placement puts the enemies at -5.5 and 1.75.
    x = -span * 0.5f;
    const glm::quat facing = glm::angleAxis(glm::radians(a.yaw), glm::vec3(0, 1, 0));
    for (size_t i = 0; i < kinds.size(); ++i) {
      x += widths[i] * 0.5f;
      auto* o = engine.Instantiate(kinds[i], glm::vec3(x, 0, 0), facing);
      x += widths[i] * 0.5f;
      // A mistyped --kind is only noticed here, once the window is open.
      if (!o) {
        std::fprintf(stderr, "enemy-preview: no template %s\n", kinds[i].c_str());
        return 2;
      }
      // Without a target the AI would only stand and fall to the ground; off, a held state
      // stays held.
      if (auto* ai = o->GetComponentInChildren<eng::NpcAi>()) ai->SetEnabled(false);
      if (a.effects) ShowEffects(*o);
      if (!a.state.empty())
        if (auto* anim = o->GetComponentInChildren<eng::Animator>()) anim->Play(a.state);
    }

    auto& cam = eng::GameObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    auto& lens = cam.AddComponent<eng::Camera>();
    lens.clearColor = glm::vec4(w.skyColor, 1.0f);
    lens.fieldOfView = 50.0f;
    // Backs away as the row widens, but never closer than 12: one wide slot gives 10.45 and so
    // uses 12, two give 20.9.
    const float d = a.distance > 0 ? a.distance : std::max(12.0f, span * 0.95f);
    const float height = d * 0.32f;
    const float target = a.lookAt >= 0 ? a.lookAt : 3.0f;
    cam.transform().SetPosition(glm::vec3(0, height, -d));
    // Pitches down from the camera's height to the target height above the origin. At d = 12 the
    // height is 3.84, so a target of 3 needs about 4 degrees.
    cam.transform().SetEulerAngles(glm::vec3(glm::degrees(std::atan2(height - target, d)), 0, 0));
    // The camera looks along +Z; the enemies face it (yaw 180 faces -Z).

    for (int f = 0; f < static_cast<int>(a.seconds * 60); ++f) engine.Frame(1.0f / 60);
    // The local renderer pointer was moved into the engine, so it is fetched back from there.
    if (auto* r = engine.GetModule<eng::GlRenderer>())
      std::printf("draw calls %d, triangles %lld, mesh renderers %d, particles %d\n",
                  r->stats().drawCalls, static_cast<long long>(r->stats().triangles),
                  r->stats().meshRenderers, r->stats().particles);
    // Runs after the last frame and before the engine goes away, while there is still a picture to
    // read.
    if (!a.screenshot.empty() && !eng::ScreenCapture::Capture(a.screenshot)) {
      std::fprintf(stderr, "enemy-preview: cannot write %s\n", a.screenshot.c_str());
      status = 1;
    }
  }
  return status;
}
