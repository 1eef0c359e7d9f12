// The draw distances as the renderer applies them: at low quality a scenery prop beyond 100
// units is culled while nearer props and far objects on other layers are drawn. Needs a display
// (a private Xvfb will do); skips without one, as the renderer's own tests do.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "fx/DistanceDrawByLayer.h"
#include "platform/Engine.h"
#include "platform/input/Screen.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/render_display.h"
#include "platform/window/sdl/SdlWindow.h"
#include "support/RenderTestScene.h"

namespace {

TEST(DrawDistanceRender, LowQualityCullsOnlyPropsBeyond100) {
  if (!render_test::EnsureDisplay()) GTEST_SKIP() << "no X display and no Xvfb";
  std::string error;
  auto window = eng::SdlWindow::Open("draw distance", 640, 360, error);
  if (!window) GTEST_SKIP() << error;
  const glm::ivec2 size = window->drawableSize();
  eng::Screen::SetSize(size.x, size.y);
  {
    std::optional<eng::Engine> engine(std::in_place);
    auto renderer = eng::GlRenderer::Create(*window, eng::GlRenderer::kDefaultFont, error);
    ASSERT_TRUE(renderer) << error;
    eng::GlRenderer& gl = engine->AddModule(std::move(renderer));

    eng::GameObject& cam = eng::GameObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<eng::Camera>();
    cam.AddComponent<DistanceDrawByLayer>();
    const auto box = eng::Meshes::Box({8.0f, 8.0f, 8.0f});
    const glm::vec4 grey{0.5f, 0.5f, 0.5f, 1.0f};
    using render_scene::Prop;
    Prop("NearProp", box, grey, eng::MaterialKind::Unlit, {0, 0, 90}, 10);
    Prop("FarProp", box, grey, eng::MaterialKind::Unlit, {0, 0, 120}, 10);
    Prop("FarRock", box, grey, eng::MaterialKind::Unlit, {10, 0, 500}, 0);
    Prop("FarTower", box, grey, eng::MaterialKind::Unlit, {-10, 0, 600}, 7);

    const float saved = DistanceDrawByLayer::roomPropsLayer;
    DistanceDrawByLayer::roomPropsLayer = DistanceDrawByLayer::ForQuality(0);
    engine->Frame(1.0f / 60);
    EXPECT_EQ(gl.stats().meshRenderers, 3) << "the near prop and both far objects of other layers";
    EXPECT_EQ(gl.stats().culled, 1) << "the prop at 120";

    DistanceDrawByLayer::roomPropsLayer = DistanceDrawByLayer::ForQuality(2);
    engine->Frame(1.0f / 60);
    EXPECT_EQ(gl.stats().meshRenderers, 4);
    EXPECT_EQ(gl.stats().culled, 0);
    DistanceDrawByLayer::roomPropsLayer = saved;
    engine.reset();  // the renderer's GL objects go before the context
  }
  window.reset();
}

}  // namespace
