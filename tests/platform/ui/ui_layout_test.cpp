// Layout of UI elements: anchors, pivot, size, scale and the canvas's scale factor give the
// rects in canvas units (y up) and screen pixels (y down) at several screen sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using eng::Rect;
using glm::vec2;

// Allows a thousandth of a unit of rounding per edge. `what` is printed with a failure, so a loop
// over many cases shows which one broke.
void ExpectRect(const Rect& r, vec2 min, vec2 max, const std::string& what) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
  EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
  EXPECT_NEAR(r.max.x, max.x, 1e-3f) << what;
  EXPECT_NEAR(r.max.y, max.y, 1e-3f) << what;
}

class UiLayout : public ::testing::Test {
 protected:
  // The screen size is process-wide: start from the reference size whatever ran before.
  void SetUp() override { eng::Screen::SetSize(1920, 1080); }
  // Several tests change the size; putting it back keeps them from affecting suites that run later
  // in the same process.
  void TearDown() override { eng::Screen::SetSize(1920, 1080); }

  // Leaves the canvas at its defaults. The tests below rely on those: a 1920x1080 reference size
  // and an even match between width and height.
  eng::Canvas& MakeCanvas() {
    auto& o = eng::GameObject::Create("Canvas");
    o.AddComponent<eng::RectTransform>();
    return o.AddComponent<eng::Canvas>();
  }
  // sizeDelta is added to the distance between the anchors, and position places the pivot relative
  // to them. With anchors {0, 0} and {1, 1} in a 1920 wide parent, a size of -40 gives a width of
  // 1880; centred, it runs from 20 to 1900.
  eng::RectTransform& Element(eng::GameObject& parent, vec2 anchorMin, vec2 anchorMax, vec2 pivot,
                              vec2 position, vec2 size) {
    auto& o = eng::GameObject::Create("E", &parent);
    auto& rt = o.AddComponent<eng::RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
  }

  eng::Engine engine;
};

// The inputs of one layout and the canvas rect they must give. Screen rects are worked out from
// that in the tests, so the same rows serve at several screen sizes.
struct Case {
  const char* name;
  vec2 anchorMin, anchorMax, pivot, position, size;
  vec2 canvasMin, canvasMax;  // at the reference resolution
};

// At 1920x1080 one canvas unit is one pixel; screen y is 1080 - canvas y.
const Case kCases[] = {
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {1710, 970}, {1910, 1070}},
    {"centre, default pivot",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 100},
     {910, 490},
     {1010, 590}},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-40, -20},
     {20, 10},
     {1900, 1070}},
    {"stretched across the top",
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {0, -5},
     {0, 80},
     {0, 995},
     {1920, 1075}},
    {"pivot at top-right, centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {1, 1},
     {0, 0},
     {100, 40},
     {860, 500},
     {960, 540}},
};

TEST_F(UiLayout, AnchorsPivotAndSizeGiveCanvasAndScreenRects) {
  auto& canvas = MakeCanvas();
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
  for (const Case& c : kCases) {
    // For the top-right row the pivot sits at (1920 - 10, 1080 - 10) = (1910, 1070). With the
    // pivot at the element's own top-right, the 200x100 size extends left and down to (1710, 970).
    auto& rt = Element(canvas.gameObject(), c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    ExpectRect(rt.CanvasRect(), c.canvasMin, c.canvasMax, c.name);
    // Turning y over swaps the edges: the canvas maximum becomes the screen minimum. The
    // bottom-left row's y 20 to 70 becomes 1010 to 1060 on screen.
    ExpectRect(rt.ScreenRect(), {c.canvasMin.x, 1080 - c.canvasMax.y},
               {c.canvasMax.x, 1080 - c.canvasMin.y}, c.name);
    EXPECT_EQ(rt.canvas(), &canvas) << c.name;
  }
}

// Both sides are half the reference, so the factor is 0.5 however width and height are weighed.
// Canvas rects match the table unchanged; an x range of 1710 to 1910 becomes pixels 855 to 955.
TEST_F(UiLayout, HalfSizeScreenHalvesPixelsButKeepsCanvasUnits) {
  eng::Screen::SetSize(960, 540);
  auto& canvas = MakeCanvas();
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
  for (const Case& c : kCases) {
    auto& rt = Element(canvas.gameObject(), c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    ExpectRect(rt.CanvasRect(), c.canvasMin, c.canvasMax, c.name);
    ExpectRect(rt.ScreenRect(), {c.canvasMin.x * 0.5f, 540 - c.canvasMax.y * 0.5f},
               {c.canvasMax.x * 0.5f, 540 - c.canvasMin.y * 0.5f}, c.name);
  }
}

TEST_F(UiLayout, WideScreenMatchesWidthAndHeightLogarithmically) {
  eng::Screen::SetSize(2560, 1080);
  auto& canvas = MakeCanvas();
  // Half way, on a log scale, between matching width (4/3) and height (1).
  const float sf = std::sqrt(2560.0f / 1920.0f);
  EXPECT_NEAR(canvas.scaleFactor(), sf, 1e-5f);
  // The canvas size is the screen divided by the factor of about 1.155, roughly 2217 by 935 units:
  // wider and lower than the reference.
  EXPECT_NEAR(canvas.CanvasSize().x, 2560 / sf, 1e-2f);
  EXPECT_NEAR(canvas.CanvasSize().y, 1080 / sf, 1e-2f);
  auto& corner = Element(canvas.gameObject(), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100});
  // 210 is the 10 unit margin plus the width of 200, and 110 the margin plus the height of 100.
  // Both are multiplied by the factor to get pixels.
  ExpectRect(corner.ScreenRect(), {2560 - 210 * sf, 10 * sf}, {2560 - 10 * sf, 110 * sf},
             "top-right corner keeps its margin in canvas units");
  auto& full = Element(canvas.gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  ExpectRect(full.ScreenRect(), {0, 0}, {2560, 1080}, "stretched fills the screen");

  // At 0 the width alone counts and at 1 the height alone. The factor follows the field at the
  // next read, without a frame in between.
  canvas.matchWidthOrHeight = 0;
  EXPECT_NEAR(canvas.scaleFactor(), 2560.0f / 1920.0f, 1e-5f);
  canvas.matchWidthOrHeight = 1;
  EXPECT_NEAR(canvas.scaleFactor(), 1.0f, 1e-5f);
}

TEST_F(UiLayout, NestedElementsScaleAndStretchInsideTheirParent) {
  auto& canvas = MakeCanvas();
  // A 400x200 panel whose pivot is at its bottom-left, 100 units in from the canvas corner.
  auto& panel = Element(canvas.gameObject(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200});
  ExpectRect(panel.rect(), {0, 0}, {400, 200}, "local rect starts at the pivot");
  // Fills the right half of the panel, less 10 units all round.
  auto& half = Element(panel.gameObject(), {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  ExpectRect(half.rect(), {-90, -90}, {90, 90}, "local rect is centred on the pivot");
  ExpectRect(half.CanvasRect(), {310, 110}, {490, 290}, "right half");
  // Scaling the panel by 2 about its pivot doubles everything inside it.
  panel.transform().localScale = glm::vec3(2, 2, 1);
  // Distances from the pivot at (100, 100) double: x 310 becomes 100 + 2 * 210 = 520, and 490
  // becomes 100 + 2 * 390 = 880.
  ExpectRect(half.CanvasRect(), {520, 120}, {880, 480}, "scaled about the panel's pivot");
  ExpectRect(panel.CanvasRect(), {100, 100}, {900, 500}, "the panel's own scale");
  // A plain object in between passes the rect through.
  auto& group = eng::GameObject::Create("Group", &panel.gameObject());
  // Group has no RectTransform, so the nearest rect above is the panel's. Stretching fills that
  // one, including the panel's scale of 2.
  auto& inner = Element(group, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  ExpectRect(inner.CanvasRect(), {100, 100}, {900, 500}, "through a plain object");
}

// The screen itself stands in for the parent rect. Anchored and pivoted at the bottom-right, a
// 50x50 element covers canvas y 0 to 50, which is 1030 to 1080 on screen.
TEST_F(UiLayout, ElementWithoutCanvasIsLaidOutInPixels) {
  auto& root = eng::GameObject::Create("Loose");
  auto& rt = root.AddComponent<eng::RectTransform>();
  rt.anchorMin = rt.anchorMax = {1, 0};
  rt.pivot = {1, 0};
  rt.sizeDelta = {50, 50};
  EXPECT_EQ(rt.canvas(), nullptr);
  ExpectRect(rt.ScreenRect(), {1870, 1030}, {1920, 1080}, "bottom-right of the screen");
}

TEST_F(UiLayout, WorldSpaceCanvasUsesItsOwnSizeAndHasNoScreenRect) {
  auto& canvas = MakeCanvas();
  canvas.renderMode = eng::CanvasRenderMode::WorldSpace;
  // In world space the size comes from the canvas's own RectTransform and not from the screen. The
  // bar spans half of the 2 unit width, so it is 1 unit wide.
  canvas.gameObject().GetComponent<eng::RectTransform>()->sizeDelta = {2, 0.25f};
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
  auto& bar = Element(canvas.gameObject(), {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0});
  ExpectRect(bar.CanvasRect(), {0, 0}, {1, 0.25f}, "left half of the health bar");
  // An empty rect is the answer for elements that have no place on the screen, so callers should
  // expect it.
  EXPECT_EQ(bar.ScreenRect(), Rect{});
}

TEST_F(UiLayout, SubCanvasSharesTheRootScaleFactor) {
  eng::Screen::SetSize(960, 540);
  auto& canvas = MakeCanvas();
  // The stretched child gets a canvas of its own. Nested like this it takes the factor of 0.5 from
  // the root and keeps the layout it had as an element.
  auto& sub = Element(canvas.gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto& subCanvas = sub.gameObject().AddComponent<eng::Canvas>();
  EXPECT_FALSE(subCanvas.isRootCanvas());
  EXPECT_EQ(subCanvas.rootCanvas(), &canvas);
  EXPECT_FLOAT_EQ(subCanvas.scaleFactor(), 0.5f);
  ExpectRect(sub.CanvasRect(), {0, 0}, {1920, 1080}, "laid out as a child, not a new root");
  // The top of the screen is y 0 there and the full height on the canvas: (540 - 0) / 0.5 = 1080.
  // The next line goes the opposite way. Halving is exact in floating point, so plain equality
  // will do.
  EXPECT_EQ(canvas.ScreenToCanvas({480, 0}), vec2(960, 1080));
  EXPECT_EQ(canvas.CanvasToScreen({960, 1080}), vec2(480, 0));
}

TEST_F(UiLayout, ImageAddsItsRectTransformAndClampsFill) {
  auto& o = eng::GameObject::Create("Bar");
  // No RectTransform was added first; adding the Image has to bring one along.
  auto& image = o.AddComponent<eng::Image>();
  EXPECT_NE(o.GetComponent<eng::RectTransform>(), nullptr);
  image.SetFillAmount(1.5f);
  EXPECT_EQ(image.fillAmount(), 1.0f);
  image.SetFillAmount(-2.0f);
  EXPECT_EQ(image.fillAmount(), 0.0f);
  // A value other than 0 is set first, so the 0 expected after NaN shows that NaN was turned into
  // 0 and not just ignored.
  image.SetFillAmount(0.3f);
  eng::LogCapture log;
  // Keeps the expected warning out of the test output; the capture above still receives it.
  eng::Log::SetStderrEnabled(false);
  image.SetFillAmount(std::nanf(""));
  eng::Log::SetStderrEnabled(true);
  EXPECT_EQ(image.fillAmount(), 0.0f);
  EXPECT_TRUE(log.Contains("Bar")) << "the warning names the object";
}

TEST_F(UiLayout, ScreenRefusesEmptySizes) {
  eng::LogCapture log;
  eng::Log::SetStderrEnabled(false);
  // One zero side is enough for refusal. The previous size stays in force, so the 1920x1080
  // checked below is the one from SetUp.
  eng::Screen::SetSize(0, 100);
  eng::Log::SetStderrEnabled(true);
  EXPECT_EQ(eng::Screen::width(), 1920);
  EXPECT_EQ(eng::Screen::height(), 1080);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

}  // namespace
