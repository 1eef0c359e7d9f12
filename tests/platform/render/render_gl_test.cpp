// The GL renderer end to end, on desktop GL and on GL ES: the test scene is drawn into a real
// (virtual) window, captured as PNG and checked region by region with a tolerance; both APIs
// draw the same picture, and a lost context is rebuilt into the same picture. Skips where no
// display can be had.
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "platform/Engine.h"
#include "platform/EngineEvents.h"
#include "platform/Quality.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/input/Screen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/render_display.h"
#include "platform/window/sdl/SdlWindow.h"
#include "support/RenderTestScene.h"

namespace {

struct Png {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  glm::vec3 At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return glm::vec3(px[i], px[i + 1], px[i + 2]) / 255.0f;
  }
};

// The fraction of pixels whose colour differs by more than a few steps in any channel (1 for
// pictures of different sizes).
double Difference(const Png& a, const Png& b) {
  if (a.w != b.w || a.h != b.h || a.px.empty()) return 1.0;
  size_t differing = 0;
  for (size_t i = 0; i + 3 < a.px.size(); i += 4)
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(int(a.px[i + c]) - int(b.px[i + c])) > 8) {
        ++differing;
        break;
      }
  return static_cast<double>(differing) / static_cast<double>(a.px.size() / 4);
}

bool Near(glm::vec3 a, glm::vec4 b, float tolerance = 0.06f) {
  return glm::all(glm::lessThanEqual(glm::abs(a - glm::vec3(b)), glm::vec3(tolerance)));
}

class ScreenshotListener : public eng::EngineListener {
 public:
  void OnScreenshot(std::string_view file) override { files.emplace_back(file); }
  std::vector<std::string> files;
};

class RenderGl : public ::testing::TestWithParam<eng::GlApi> {
 protected:
  void SetUp() override {
    if (!render_test::EnsureDisplay()) GTEST_SKIP() << render_test::SkipReason();
    std::string error;
    window_ = eng::SdlWindow::Open("render test", 1280, 720, GetParam(), error);
    if (!window_) GTEST_SKIP() << error;
    const glm::ivec2 size = window_->drawableSize();
    eng::Screen::SetSize(size.x, size.y);
    engine_.emplace();
    auto renderer = eng::GlRenderer::Create(*window_, eng::GlRenderer::kDefaultFont, error);
    ASSERT_TRUE(renderer) << error;
    renderer_ = &engine_->AddModule(std::move(renderer));
    dir_ = std::filesystem::temp_directory_path() / ("render-gl-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    eng::ScreenCapture::KeepFrames(true);  // the checks read each frame after it is shown
  }
  void TearDown() override {
    eng::ScreenCapture::KeepFrames(false);
    engine_.reset();  // the renderer's GL objects go before the context
    window_.reset();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  Png Capture(const std::string& name) {
    const auto file = dir_ / name;
    EXPECT_TRUE(eng::ScreenCapture::Capture(file));
    Png png;
    int channels = 0;
    uint8_t* data = stbi_load(file.c_str(), &png.w, &png.h, &channels, 4);
    EXPECT_NE(data, nullptr) << file;
    if (data) png.px.assign(data, data + static_cast<size_t>(png.w) * png.h * 4);
    stbi_image_free(data);
    return png;
  }
  // Where a world point lands in the PNG (top-left origin).
  glm::ivec2 OnScreen(const eng::Camera& camera, glm::vec3 world) const {
    const glm::vec3 s = camera.WorldToScreenPoint(world);
    return {static_cast<int>(s.x), eng::Screen::height() - 1 - static_cast<int>(s.y)};
  }

  std::unique_ptr<eng::SdlWindow> window_;
  std::optional<eng::Engine> engine_;
  eng::GlRenderer* renderer_ = nullptr;
  std::filesystem::path dir_;
};

TEST_P(RenderGl, LayerCullDistanceHidesOnlyWhatIsBeyondIt) {
  const auto scene = render_scene::Build();
  engine_->Frame(1.0f / 60);
  Png png = Capture("cull.png");
  ASSERT_EQ(png.w, eng::Screen::width());
  const glm::ivec2 nearPx = OnScreen(*scene.camera, scene.nearBox->transform().position());
  const glm::ivec2 farPx = OnScreen(*scene.camera, scene.farBox->transform().position());
  EXPECT_TRUE(Near(png.At(nearPx.x, nearPx.y), render_scene::kNearColor)) << "inside: drawn";
  EXPECT_FALSE(Near(png.At(farPx.x, farPx.y), render_scene::kFarColor)) << "beyond: absent";
  EXPECT_GE(renderer_->stats().culled, 1);

  // The same box with its layer back on the far plane (0) is drawn.
  scene.camera->layerCullDistances[render_scene::kFarLayer] = 0.0f;
  engine_->Frame(1.0f / 60);
  png = Capture("uncull.png");
  EXPECT_TRUE(Near(png.At(farPx.x, farPx.y), render_scene::kFarColor));
}

TEST_P(RenderGl, HalfHorizontalFillCoversTheLeftHalfOfItsRect) {
  const auto scene = render_scene::Build();
  engine_->Frame(1.0f / 60);
  const Png png = Capture("fill.png");
  const eng::Rect r = scene.fill->rectTransform()->ScreenRect();
  const int y = static_cast<int>(r.center().y);
  int filled = 0, columns = 0;
  for (int x = static_cast<int>(r.min.x) + 1; x < static_cast<int>(r.max.x) - 1; ++x, ++columns) {
    const bool isFill = Near(png.At(x, y), render_scene::kFillColor);
    filled += isFill;
    if (x < static_cast<int>(r.center().x) - 2) {
      EXPECT_TRUE(isFill) << "left half at x " << x;
    } else if (x > static_cast<int>(r.center().x) + 2) {
      EXPECT_FALSE(isFill) << "right half at x " << x;
    }
  }
  EXPECT_NEAR(static_cast<float>(filled) / static_cast<float>(columns), 0.5f, 0.02f);
}

TEST_P(RenderGl, TextInksItsRectButDoesNotFillIt) {
  const auto scene = render_scene::Build();
  engine_->Frame(1.0f / 60);
  const Png png = Capture("text.png");
  const eng::Rect r = scene.label->rectTransform()->ScreenRect();
  int bright = 0, total = 0;
  for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y)
    for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x, ++total)
      bright += glm::length(png.At(x, y)) > 1.2f;
  EXPECT_GT(bright, 200) << "glyphs are drawn";
  EXPECT_LT(bright, total / 3) << "glyphs, not a block";

  // An empty text leaves the panel plain.
  scene.label->SetText("");
  engine_->Frame(1.0f / 60);
  const Png empty = Capture("empty.png");
  int after = 0;
  for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y)
    for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x)
      after += glm::length(empty.At(x, y)) > 1.2f;
  EXPECT_EQ(after, 0);
}

// The UI kit's shapes keep every part of their picture: a disc's and a rounded panel's middle
// in the shape's exact colour, a ring's and an outline's middle and the rect's corners showing
// what lies behind, a curved edge smoothed; an outline's empty middle is not drawn at all.
TEST_P(RenderGl, RoundShapesKeepTheirMiddlesCornersAndEdges) {
  render_scene::Build();
  eng::GameObject* canvas = engine_->FindByName("Canvas");
  ASSERT_NE(canvas, nullptr);
  const glm::vec4 color{0.9f, 0.5f, 0.2f, 1.0f};
  engine_->Frame(1.0f / 60);
  const int64_t without = renderer_->stats().uiAtlasPixels;
  struct Shape {
    const char* sprite;
    bool hollow, curved;  // curved: its left edge on the middle row is a curve
  } shapes[] = {
      {"disc", false, true}, {"hoop", true, true}, {"round", false, false}, {"frame", true, false}};
  for (const Shape& shape : shapes) {
    auto& node = render_scene::UiNode(shape.sprite, *canvas, {300.0f, 0.0f}, {240.0f, 240.0f});
    auto& image = node.gameObject().AddComponent<eng::Image>();
    image.sprite = shape.sprite;
    image.color = color;
    for (int i = 0; i < 2; ++i) engine_->Frame(1.0f / 60);  // made in one frame, shown the next
    const Png png = Capture(std::string(shape.sprite) + ".png");
    const eng::Rect r = node.ScreenRect();
    const double area = static_cast<double>(r.width() * r.height());
    const auto looked = static_cast<double>(renderer_->stats().uiAtlasPixels - without);
    EXPECT_GT(looked, area * 0.2) << shape.sprite << ": the edges still look the atlas up";
    if (shape.hollow && !shape.curved) {
      EXPECT_LT(looked, area * 0.75) << shape.sprite << ": but the middle is not drawn";
    }
    const glm::ivec2 c(r.center());
    EXPECT_EQ(Near(png.At(c.x, c.y), color, 0.01f), !shape.hollow) << shape.sprite << ": middle";
    // Just inside the rect's corner: outside the disc's curve and the panel's rounded corner.
    const glm::ivec2 corner(static_cast<int>(r.min.x) + 3, static_cast<int>(r.min.y) + 3);
    EXPECT_FALSE(Near(png.At(corner.x, corner.y), color, 0.1f)) << shape.sprite << ": corner";
    // From a curved left edge inwards the coverage ramps up: no plain block starts before the
    // edge (a panel's straight edge on a whole pixel is sharp).
    const glm::vec3 behind = png.At(static_cast<int>(r.min.x) - 3, c.y);
    int partial = 0;
    for (int x = static_cast<int>(r.min.x) - 1; x < static_cast<int>(r.min.x) + 12; ++x) {
      const glm::vec3 p = png.At(x, c.y);
      partial += glm::length(p - glm::vec3(color)) > 0.03f && glm::length(p - behind) > 0.03f;
    }
    if (shape.curved) {
      EXPECT_GE(partial, 1) << shape.sprite << ": an anti-aliased edge";
    }
    node.gameObject().SetActive(false);
  }
}

// Plain quads skip the atlas lookup only in runs big enough to pay for a change of program: a
// shade over the whole screen is drawn plain; a small bar after a text it does not overlap goes
// ahead of it, into the panel's plain call, with no call of its own.
TEST_P(RenderGl, OnlyBigPlainRunsTakeAProgramOfTheirOwn) {
  render_scene::Build();
  eng::GameObject* canvas = engine_->FindByName("Canvas");
  ASSERT_NE(canvas, nullptr);
  // The screen UI's own calls: every other pass left out.
  auto frame = [&](unsigned skip = ~eng::kPassScreenUi) {
    renderer_->skipPasses = skip;
    for (int i = 0; i < 2; ++i) engine_->Frame(1.0f / 60);
    renderer_->skipPasses = 0;
    return renderer_->stats();
  };
  const eng::RenderStats bare = frame();
  auto& bar = render_scene::UiNode("Bar", *canvas, {0.0f, -300.0f}, {200.0f, 20.0f});
  bar.gameObject().AddComponent<eng::Image>().color = {0.2f, 0.8f, 0.2f, 1.0f};
  const eng::RenderStats withBar = frame();
  EXPECT_EQ(withBar.drawCalls, bare.drawCalls) << "the bar joins the panel's run";
  EXPECT_EQ(withBar.uiAtlasPixels, bare.uiAtlasPixels) << "the bar drawn plain";
  frame(0);
  const Png unshaded = Capture("unshaded.png");

  auto& shade = render_scene::UiNode("Shade", *canvas, {0.0f, 0.0f}, {1280.0f, 720.0f});
  shade.gameObject().AddComponent<eng::Image>().color = {0.0f, 0.0f, 0.0f, 0.5f};
  const eng::RenderStats shaded = frame();
  EXPECT_EQ(shaded.drawCalls, withBar.drawCalls + 1) << "a run of its own";
  EXPECT_EQ(shaded.uiAtlasPixels, bare.uiAtlasPixels) << "the shade, and the bar before it, plain";
  frame(0);
  const Png png = Capture("shaded.png");
  EXPECT_TRUE(Near(png.At(1200, 20), glm::vec4(unshaded.At(1200, 20) * 0.5f, 1.0f), 0.02f));
  EXPECT_TRUE(Near(png.At(640, 660), glm::vec4(unshaded.At(640, 660) * 0.5f, 1.0f), 0.02f));
}

// Moving plain triangles ahead of atlas ones they do not overlap changes no pixel: a HUD's worth
// of bars, rounded buttons with a cooldown fan and a label over them, a ring, a disc and texts,
// some overlapping, drawn in list order and reordered give the same picture, the reordered one
// with fewer pixels looked up and no more calls.
TEST_P(RenderGl, PlainQuadsMovedAheadKeepThePicture) {
  render_scene::Build();
  eng::GameObject* canvas = engine_->FindByName("Canvas");
  ASSERT_NE(canvas, nullptr);
  auto image = [&](const char* name, glm::vec2 at, glm::vec2 size, const char* sprite,
                   glm::vec4 color) -> eng::Image& {
    auto& i = render_scene::UiNode(name, *canvas, at, size).gameObject().AddComponent<eng::Image>();
    i.sprite = sprite;
    i.color = color;
    return i;
  };
  auto text = [&](const char* name, glm::vec2 at, const char* words) {
    auto& t = render_scene::UiNode(name, *canvas, at, {220.0f, 40.0f})
                  .gameObject()
                  .AddComponent<eng::Text>();
    t.SetText(words);
    t.color = {1.0f, 0.9f, 0.3f, 0.9f};
  };
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 at(120.0f + 130.0f * static_cast<float>(i), -120.0f);
    image("Button", at, {110.0f, 110.0f}, i % 2 ? "disc" : "round", {0.2f, 0.3f, 0.4f, 0.8f});
    eng::Image& fan = image("Cooldown", at, {110.0f, 110.0f}, "disc", {0.0f, 0.0f, 0.0f, 0.5f});
    fan.type = eng::ImageType::Filled;
    fan.fillMethod = eng::FillMethod::Radial360;
    fan.SetFillAmount(0.3f + 0.2f * static_cast<float>(i));
    text("Label", at, "GO");
  }
  image("Ring", {-300.0f, -150.0f}, {160.0f, 160.0f}, "hoop", {0.9f, 0.9f, 0.9f, 0.7f});
  image("Bar", {-300.0f, -260.0f}, {400.0f, 24.0f}, "", {0.8f, 0.1f, 0.1f, 1.0f});
  text("Over the bar", {-300.0f, -260.0f}, "HYDRA");
  image("Banner", {0.0f, -330.0f}, {1280.0f, 60.0f}, "", {0.95f, 0.95f, 0.9f, 1.0f});
  text("Ad", {0.0f, -330.0f}, "Simulated banner");
  image("Across", {200.0f, -150.0f}, {600.0f, 30.0f}, "", {0.1f, 0.8f, 0.3f, 0.6f});

  auto frame = [&](bool hoist) {
    renderer_->hoistPlainUi = hoist;
    for (int i = 0; i < 2; ++i) engine_->Frame(1.0f / 60);
    return renderer_->stats();
  };
  const eng::RenderStats inOrder = frame(false);
  const Png before = Capture("in-order.png");
  const eng::RenderStats moved = frame(true);
  const Png after = Capture("moved.png");
  ASSERT_EQ(before.px.size(), after.px.size());
  EXPECT_TRUE(before.px == after.px) << Difference(before, after) << " of the pixels differ";
  EXPECT_LE(moved.drawCalls, inOrder.drawCalls);
  // The banner, the bar and the strip across the buttons at least.
  EXPECT_LT(moved.uiAtlasPixels, inOrder.uiAtlasPixels - 1280 * 60);
}

TEST_P(RenderGl, GameplaySizedSceneStaysUnderTwoHundredDrawCalls) {
  render_scene::Build({.props = 400, .particles = 12, .bars = 30});
  for (int i = 0; i < 3; ++i) engine_->Frame(1.0f / 60);
  const eng::RenderStats& s = renderer_->stats();
  EXPECT_LT(s.drawCalls, 200);
  EXPECT_GT(s.meshRenderers, 100);
  EXPECT_GT(s.particles, 0);
  EXPECT_GT(s.triangles, 1000);
}

// The crowd's far rows are drawn with coarser meshes, more of them the lower the quality, and
// the same crowd seen from farther off costs fewer triangles again.
TEST_P(RenderGl, FarMeshesAreDrawnCoarserTheLowerTheQuality) {
  const auto scene = render_scene::Build({.props = 400});
  renderer_->sceneScaleOverride = 1.0f;
  struct Frame {
    int64_t triangles;
    int coarser;
  };
  auto frameAt = [&](int quality) {
    eng::Quality::SetQualityLevel(quality);
    engine_->Frame(1.0f / 60);
    return Frame{renderer_->stats().triangles, renderer_->stats().coarser};
  };
  const Frame low = frameAt(0), medium = frameAt(1), high = frameAt(2);
  EXPECT_GT(high.coarser, 0) << "even high quality draws the far rows coarser";
  EXPECT_GT(medium.coarser, high.coarser);
  EXPECT_GT(low.coarser, medium.coarser);
  EXPECT_LT(medium.triangles, high.triangles);
  EXPECT_LT(low.triangles, medium.triangles);
  scene.camera->transform().localPosition.z -= 60.0f;
  EXPECT_LT(frameAt(1).triangles, medium.triangles);
  eng::Quality::SetQualityLevel(1);
}

// The ground is drawn patch by patch: those out of view not at all, the far ones coarser, and
// only where that does not show: the picture stays the same to a few pixels' shading.
TEST_P(RenderGl, TheGroundIsDrawnOnlyInViewAndCoarserFarOffForTheSamePicture) {
  render_scene::Build();
  renderer_->sceneScaleOverride = 1.0f;
  constexpr int kCells = 128;
  eng::GameObject& terrain = render_scene::Prop(
      "Terrain",
      eng::Meshes::Terrain(
          kCells, kCells, 2.0f,
          [](float x, float z) { return 2.0f * std::sin(x * 0.05f) * std::cos(z * 0.04f); }),
      {0.36f, 0.52f, 0.27f, 1.0f}, eng::MaterialKind::Lit, {0.0f, -1.4f, 0.0f}, 0);
  terrain.GetComponent<eng::MeshRenderer>()->ground = true;
  auto frame = [&](bool levels, const char* name) {
    renderer_->levelsOfDetail = levels;
    engine_->Frame(1.0f / 60);
    return std::pair{renderer_->stats().triangles, Capture(name)};
  };
  const auto [whole, wholePng] = frame(false, "ground-whole.png");
  const auto [coarser, coarserPng] = frame(true, "ground-coarser.png");
  renderer_->levelsOfDetail = true;
  EXPECT_LT(whole, int64_t{kCells} * kCells * 2 / 2) << "most of the ground is out of view";
  EXPECT_LT(coarser, whole * 3 / 4) << "the far ground is drawn coarser";
  EXPECT_LT(Difference(wholePng, coarserPng), 2e-3);
}

// The sky is drawn after the opaque meshes, at the far plane: it must fill what they leave bare
// and nothing they cover, whatever stands against it.
TEST_P(RenderGl, TheSkyFillsWhatTheMeshesLeaveBareAndStaysBehindThem) {
  const auto scene = render_scene::Build();
  scene.camera->clearColor = {0.6f, 0.7f, 0.9f, 1.0f};
  const glm::vec4 zenith{0.6f * 0.55f, 0.7f * 0.68f, 0.9f * 1.05f, 1.0f};
  const glm::vec4 kite{0.9f, 0.5f, 0.1f, 1.0f};
  eng::GameObject& box = render_scene::Prop("Kite", eng::Meshes::Box({4.0f, 4.0f, 4.0f}), kite,
                                            eng::MaterialKind::Unlit, {0.0f, 8.0f, 30.0f}, 0);
  for (int quality : {1, 2}) {
    eng::Quality::SetQualityLevel(quality);
    engine_->Frame(1.0f / 60);
    Png png = Capture("sky" + std::to_string(quality) + ".png");
    const glm::ivec2 at = OnScreen(*scene.camera, box.transform().position());
    ASSERT_LT(at.y, png.h / 2) << "the box stands above the horizon";
    EXPECT_TRUE(Near(png.At(at.x, at.y), kite)) << "quality " << quality;
    EXPECT_TRUE(Near(png.At(png.w / 2, 1), zenith)) << "quality " << quality;
  }
  eng::Quality::SetQualityLevel(1);
}

// The benchmarks' per-pass figures are only as good as the switch: each pass left out must
// take its own draws with it, and with every pass out nothing is drawn at all.
TEST_P(RenderGl, EachSkippedPassLeavesOutItsOwnDraws) {
  const auto scene = render_scene::Build({.props = 400, .particles = 12, .bars = 30});
  scene.nearBox->GetComponent<eng::MeshRenderer>()->fade = 0.5f;
  eng::Quality::SetQualityLevel(2);
  // The most draw calls of two frames: the shadow map is drawn every other frame.
  auto drawsWithout = [&](unsigned skip) {
    renderer_->skipPasses = skip;
    int most = 0;
    for (int i = 0; i < 2; ++i) {
      engine_->Frame(1.0f / 60);
      most = std::max(most, renderer_->stats().drawCalls);
    }
    return most;
  };
  const int whole = drawsWithout(0);
  for (const auto& [pass, name] : {std::pair{eng::kPassSky, "sky"},
                                   {eng::kPassOpaque, "opaque"},
                                   {eng::kPassTransparent, "transparent"},
                                   {eng::kPassParticles, "particles"},
                                   {eng::kPassWorldUi, "world ui"},
                                   {eng::kPassScreenUi, "screen ui"},
                                   {eng::kPassShadow, "shadow"}})
    EXPECT_LT(drawsWithout(pass), whole) << name;
  EXPECT_EQ(drawsWithout(~0u), 0);
  EXPECT_EQ(renderer_->stats().triangles, 0);
  renderer_->skipPasses = 0;
  eng::Quality::SetQualityLevel(1);
}

TEST_P(RenderGl, HighQualityCastsTheSunsShadowsAndLowQualityDrawsNoShadowPass) {
  render_scene::Build({.props = 400, .particles = 12, .bars = 30});
  // The most draw calls of a few frames (the shadow map is drawn every other frame), with the
  // passes in `skip` left out: the levels of detail differ by quality, so quality levels are
  // compared through the passes they draw, not their totals; and the most shadow casters.
  int casters = 0;
  auto frameAt = [&](int quality, unsigned skip = 0) {
    eng::Quality::SetQualityLevel(quality);
    renderer_->skipPasses = skip;
    int most = 0;
    casters = 0;
    for (int i = 0; i < 3; ++i) {
      engine_->Frame(1.0f / 60);
      most = std::max(most, renderer_->stats().drawCalls);
      casters = std::max(casters, renderer_->stats().shadowCasters);
    }
    renderer_->skipPasses = 0;
    return most;
  };
  for (int quality : {0, 1}) {
    EXPECT_EQ(frameAt(quality), frameAt(quality, eng::kPassShadow))
        << "no shadow pass below high quality: " << quality;
    EXPECT_EQ(frameAt(quality), frameAt(quality, eng::kPassSky) + quality)
        << "the sky's one draw from medium quality on: " << quality;
    EXPECT_EQ(casters, 0) << quality;
  }
  frameAt(1);
  const Png medium = Capture("q1.png");
  const int high = frameAt(2);
  EXPECT_GT(casters, 0);
  const Png shadowed = Capture("q2.png");
  EXPECT_GT(high, frameAt(2, eng::kPassShadow))
      << "high quality draws the casters into the shadow map";
  EXPECT_LT(high, 150);
  // Somewhere the sun no longer reaches: ground and props darker than at medium quality.
  int darker = 0;
  for (int y = 0; y < shadowed.h; y += 2)
    for (int x = 0; x < shadowed.w; x += 2) {
      const glm::vec3 a = medium.At(x, y), b = shadowed.At(x, y);
      if (glm::dot(a - b, glm::vec3(0.3f, 0.59f, 0.11f)) > 0.08f) ++darker;
    }
  EXPECT_GT(darker, 200) << "no shadow to be seen";
  eng::Quality::SetQualityLevel(1);
}

// Low and medium quality light the meshes per vertex, a cheap fill; high quality shades them per
// pixel with the sun's shadows. Either way lit surfaces are shaded, not flat: the test scene's
// ground and props show more than a handful of colours.
TEST_P(RenderGl, MeshesAreLitPerVertexBelowHighQualityAndPerPixelAtIt) {
  render_scene::Build({.props = 400, .particles = 12, .bars = 30});
  renderer_->sceneScaleOverride = 1.0f;
  for (const auto& [quality, perPixel] : {std::pair{0, false}, {1, false}, {2, true}}) {
    eng::Quality::SetQualityLevel(quality);
    for (int i = 0; i < 3; ++i) engine_->Frame(1.0f / 60);
    EXPECT_EQ(renderer_->stats().pixelLighting, perPixel) << "quality " << quality;
    const Png frame = Capture("lit-q" + std::to_string(quality) + ".png");
    std::set<uint32_t> shades;
    for (int y = frame.h / 2; y < frame.h; y += 3)
      for (int x = 0; x < frame.w; x += 3) {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(frame.w) + x) * 4;
        shades.insert(uint32_t(frame.px[i]) << 16 | uint32_t(frame.px[i + 1]) << 8 |
                      frame.px[i + 2]);
      }
    EXPECT_GT(shades.size(), 200u) << "quality " << quality << ": the lower half is flat";
  }
  eng::Quality::SetQualityLevel(1);
}

// The 3D scene's scale comes from the quality level, lower for lower qualities, unless the
// override names one (benchmarks measure one build at the full size and scaled); either way the
// captured frame keeps the window's size, and the override's picture is the unscaled one.
TEST_P(RenderGl, SceneScaleFollowsTheQualityUnlessOverridden) {
  render_scene::Build();
  renderer_->governor().enabled = false;
  float previous = 0.0f;
  for (int quality = 0; quality < eng::Quality::kLevels; ++quality) {
    eng::Quality::SetQualityLevel(quality);
    engine_->Frame(1.0f / 60);
    const float scale = eng::GlRenderer::SceneScaleFor(quality);
    EXPECT_FLOAT_EQ(renderer_->stats().sceneScale, scale) << "quality " << quality;
    EXPECT_GT(scale, previous) << "quality " << quality;
    EXPECT_LT(scale, 1.0f) << "quality " << quality;
    previous = scale;
  }
  eng::Quality::SetQualityLevel(0);
  engine_->Frame(1.0f / 60);
  const Png scaled = Capture("scaled.png");
  renderer_->sceneScaleOverride = 1.0f;
  engine_->Frame(1.0f / 60);
  EXPECT_FLOAT_EQ(renderer_->stats().sceneScale, 1.0f);
  const Png full = Capture("full.png");
  renderer_->sceneScaleOverride = 0.0f;
  engine_->Frame(1.0f / 60);
  const Png scaledAgain = Capture("scaled-again.png");
  EXPECT_FLOAT_EQ(renderer_->stats().sceneScale, eng::GlRenderer::SceneScaleFor(0));
  EXPECT_EQ(full.w, scaled.w);
  EXPECT_EQ(full.h, scaled.h);
  // Stretching softens every edge; the same scale again draws the same picture.
  EXPECT_GT(Difference(full, scaled), 1e-3) << "the override drew the scaled scene";
  EXPECT_LT(Difference(scaled, scaledAgain), 1e-4);
  eng::Quality::SetQualityLevel(1);
}

TEST_P(RenderGl, CaptureReportsTheScreenshotAndTimestampedNamesLandInTheFolder) {
  render_scene::Build();
  ScreenshotListener listener;
  eng::EngineEvents::AddListener(&listener);
  EXPECT_FALSE(eng::ScreenCapture::Capture(dir_ / "before.png")) << "nothing presented yet";
  engine_->Frame(1.0f / 60);
  eng::ScreenCapture::SetFolder(dir_ / "screenshots");
  const auto file = eng::ScreenCapture::CaptureTimestamped();
  eng::EngineEvents::RemoveListener(&listener);
  ASSERT_FALSE(file.empty());
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(file.parent_path(), dir_ / "screenshots");
  ASSERT_EQ(listener.files.size(), 1u);
  EXPECT_EQ(listener.files[0], file.string());
}

// Frames go straight to the window; one is copied aside only while captures may read it after
// it was shown, or once for a capture asked for before it is drawn, and that capture is the
// picture presented. The floor frame takes the same path.
TEST_P(RenderGl, FramesAreKeptOnlyForCapturesAndARequestedCaptureIsTheFramePresented) {
  render_scene::Build();
  renderer_->governor().enabled = false;
  engine_->Frame(1.0f / 60);
  EXPECT_TRUE(renderer_->stats().kept);
  const Png kept = Capture("kept.png");

  eng::ScreenCapture::KeepFrames(false);
  engine_->Frame(1.0f / 60);
  EXPECT_FALSE(renderer_->stats().kept);
  EXPECT_FALSE(eng::ScreenCapture::Capture(dir_ / "unkept.png")) << "nothing kept to read";

  ScreenshotListener listener;
  eng::EngineEvents::AddListener(&listener);
  eng::ScreenCapture::CaptureNextFrame(dir_ / "next.png");
  EXPECT_TRUE(listener.files.empty()) << "written once the frame is shown";
  engine_->Frame(1.0f / 60);
  EXPECT_TRUE(renderer_->stats().kept);
  engine_->Frame(1.0f / 60);
  EXPECT_FALSE(renderer_->stats().kept) << "one request, one kept frame";
  eng::EngineEvents::RemoveListener(&listener);
  ASSERT_EQ(listener.files.size(), 1u);
  Png next;
  int channels = 0;
  uint8_t* data = stbi_load(listener.files[0].c_str(), &next.w, &next.h, &channels, 4);
  ASSERT_NE(data, nullptr);
  next.px.assign(data, data + static_cast<size_t>(next.w) * next.h * 4);
  stbi_image_free(data);
  EXPECT_LT(Difference(kept, next), 1e-4) << "the same scene, the same picture";

  eng::ScreenCapture::KeepFrames(true);
  renderer_->ClearAndPresent();
  const Png floor = Capture("floor.png");
  ASSERT_EQ(floor.w, kept.w);
  EXPECT_TRUE(Near(floor.At(floor.w / 2, floor.h / 2), glm::vec4(0, 0, 0, 1), 0.01f));
  EXPECT_TRUE(Near(floor.At(3, 3), glm::vec4(0, 0, 0, 1), 0.01f));
}

// The phone's trip to the background: every GL object and the context itself go, and the
// next frame after coming back is the same picture from what the renderer kept.
TEST_P(RenderGl, LostContextIsRebuiltIntoTheSamePicture) {
  const auto scene = render_scene::Build();
  engine_->Frame(1.0f / 60);
  const Png before = Capture("before-loss.png");

  engine_->RaiseAppEvent(eng::AppEvent::WillEnterBackground);
  engine_->RaiseAppEvent(eng::AppEvent::DidEnterBackground);
  EXPECT_FALSE(window_->hasContext());
  EXPECT_FALSE(renderer_->gpuReady());
  engine_->Frame(1.0f / 60);  // in the background: nothing is drawn, nothing crashes
  EXPECT_FALSE(eng::ScreenCapture::Capture(dir_ / "none.png")) << "no frame without a context";
  engine_->RaiseAppEvent(eng::AppEvent::WillEnterForeground);
  engine_->RaiseAppEvent(eng::AppEvent::DidEnterForeground);
  EXPECT_TRUE(window_->hasContext());
  ASSERT_TRUE(renderer_->gpuReady());
  engine_->Frame(1.0f / 60);
  const Png after = Capture("after-loss.png");
  // The same GL, the same input: only exact equality would be a stricter test. A glyph atlas
  // or mesh that failed to come back would change thousands of pixels.
  EXPECT_LT(Difference(before, after), 1e-4) << "fraction of pixels that differ";

  // High quality: the sun's shadow map is a GPU resource too, drawn again after the loss.
  eng::Quality::SetQualityLevel(2);
  for (int i = 0; i < 3; ++i) engine_->Frame(1.0f / 60);
  const Png shadowedBefore = Capture("shadow-before-loss.png");
  engine_->RaiseAppEvent(eng::AppEvent::DidEnterBackground);
  engine_->RaiseAppEvent(eng::AppEvent::DidEnterForeground);
  for (int i = 0; i < 3; ++i) engine_->Frame(1.0f / 60);
  const Png shadowedAfter = Capture("shadow-after-loss.png");
  EXPECT_LT(Difference(shadowedBefore, shadowedAfter), 1e-4) << "with shadows";
  eng::Quality::SetQualityLevel(1);

  // Text set while the context was gone still finds its glyphs in the rebuilt atlas.
  scene.label->SetText("Back again");
  engine_->Frame(1.0f / 60);
  EXPECT_GT(renderer_->stats().uiQuads, 0);
}

INSTANTIATE_TEST_SUITE_P(Api, RenderGl, ::testing::Values(eng::GlApi::Desktop, eng::GlApi::Es),
                         [](const auto& info) {
                           return info.param == eng::GlApi::Es ? "Es" : "Desktop";
                         });

// The test scene drawn by desktop GL and by GL ES: the same picture within rounding.
TEST(RenderGlApis, DesktopAndEsDrawTheSameTestScene) {
  if (!render_test::EnsureDisplay()) GTEST_SKIP() << render_test::SkipReason();
  const auto dir =
      std::filesystem::temp_directory_path() / ("render-apis-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  eng::ScreenCapture::KeepFrames(true);
  Png shots[2];
  for (int i = 0; i < 2; ++i) {
    std::string error;
    auto window = eng::SdlWindow::Open("render test", 1280, 720,
                                       i == 0 ? eng::GlApi::Desktop : eng::GlApi::Es, error);
    if (!window) GTEST_SKIP() << error;
    EXPECT_EQ(window->gles(), i == 1);
    eng::Screen::SetSize(window->drawableSize().x, window->drawableSize().y);
    {
      eng::Engine engine;
      auto renderer = eng::GlRenderer::Create(*window, eng::GlRenderer::kDefaultFont, error);
      ASSERT_TRUE(renderer) << error;
      engine.AddModule(std::move(renderer));
      render_scene::Build();
      engine.Frame(1.0f / 60);
      const auto file = dir / (i == 0 ? "desktop.png" : "es.png");
      ASSERT_TRUE(eng::ScreenCapture::Capture(file));
      int channels = 0;
      uint8_t* data = stbi_load(file.c_str(), &shots[i].w, &shots[i].h, &channels, 4);
      ASSERT_NE(data, nullptr);
      shots[i].px.assign(data, data + static_cast<size_t>(shots[i].w) * shots[i].h * 4);
      stbi_image_free(data);
    }
  }
  eng::ScreenCapture::KeepFrames(false);
  std::filesystem::remove_all(dir);
  ASSERT_EQ(shots[0].w, shots[1].w);
  const double differing = Difference(shots[0], shots[1]);
  std::printf("desktop GL and GL ES differ in %.5f%% of the pixels\n", differing * 100);
  EXPECT_LT(differing, 0.002) << "fraction of pixels that differ";
}

}  // namespace
