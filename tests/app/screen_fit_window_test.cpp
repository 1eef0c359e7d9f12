// Every menu panel drawn in a real window (Xvfb, Mesa's software renderer) at phone and
// desktop shapes: each button lies whole on the screen, and the picture shows the button's own
// face inside its rectangle, so nothing is drawn over it there. The in-process screen test
// checks that a tap at each centre reaches its button.
#include <gtest/gtest.h>
#include <unistd.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "platform/render/render_display.h"
#include "support/GameRun.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Width and height in pixels. Both suites take it as their parameter and pass it to the game as
// --window, so the rectangles in the trace are compared with these very numbers.
struct Size {
  int w, h;
};
// Wide phone, desktop, 4:3 and one portrait shape. A new shape has to fit the 3300x2400 display
// the tests ask for.
constexpr Size kSizes[] = {{1280, 720},  {1920, 1080}, {2340, 1080}, {2400, 1080},
                           {3200, 1440}, {1024, 768},  {720, 1280}};
// The last part of each path becomes the dump label, the screenshot's file name and the filter on
// button paths, so two panels with the same last part would overwrite each other's picture.
const char* const kPanels[] = {
    "MainMenu/Canvas/Menu",
    "MainMenu/Canvas/LevelSelectionPanel",
    "MainMenu/Canvas/SettingsPanel",
    "MainMenu/Canvas/ExitPanel",
    "DontDestroyOnLoad/GenericPopup/FailPanel",
};

// Rows lie one after another from the top, three bytes a pixel, without padding.
struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  // Does no bounds check, so the caller must keep x and y inside the picture. With w = 1280, pixel
  // (2, 1) starts at byte (1280 + 2) * 3 = 3846. Dividing by 255 gives the 0 to 1 scale of the
  // colours in the trace.
  glm::vec3 At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
    return glm::vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f;
  }
};

// A file that cannot be opened gives a 0x0 picture with no bytes, and the caller's size assertions
// then stop the test before At reads anything.
Picture Load(const fs::path& file) {
  Picture p;
  int n = 0;
  // The 3 asks for RGB whatever the file holds; n only receives the file's own channel count.
  unsigned char* data = stbi_load(file.c_str(), &p.w, &p.h, &n, 3);
  if (data) p.rgb.assign(data, data + static_cast<size_t>(p.w) * static_cast<size_t>(p.h) * 3);
  stbi_image_free(data);
  return p;
}

// One test per shape, so the shapes run in parallel and a failure names its shape.
class ScreenFitWindow : public ::testing::TestWithParam<Size> {};

// Each shape takes a single run of the game: the scenario dumps and photographs the panels in
// turn, and the trace is checked against the pictures after the game has exited.
TEST_P(ScreenFitWindow, EveryButtonIsWholeAndDrawnOnTop) {
  if (!render_test::EnsureDisplay("3300x2400x24")) GTEST_SKIP() << "no X display and no Xvfb";
  test_support::GameRun run("fit");
  const fs::path& dir = run.dir();
  const Size s = GetParam();
  const std::string size = std::to_string(s.w) + "x" + std::to_string(s.h);
  json steps = json::array({{{"frames", 3}}});
  for (const char* panel : kPanels) {
    const std::string name = fs::path(panel).filename().string();
    // Two frames pass between opening a panel and recording it. The dump and the screenshot then
    // follow each other with no frames step between them, so rectangles and pixels describe the
    // same layout.
    steps.push_back({{"activate", {{"path", panel}, {"value", true}}}});
    steps.push_back({{"frames", 2}});
    steps.push_back({{"dump", name}});
    steps.push_back({{"screenshot", (dir / (size + "-" + name + ".png")).string()}});
    // The menu stays open behind the others, but each of the other panels is closed again so that
    // it cannot cover the next one.
    if (name != "Menu") steps.push_back({{"activate", {{"path", panel}, {"value", false}}}});
  }
  steps.push_back({{"quit", true}});
  const int status = run.RunWindowed({"--window", size, "--scene", "MainMenu", "--scenario",
                                      run.WriteScenario(json{{"steps", steps}}, "s.json").string(),
                                      "--trace", (dir / "t.jsonl").string()},
                                     1);
  ASSERT_EQ(status, 0) << size << ": " << run.err();

  std::ifstream in(dir / "t.jsonl");
  int checked = 0;
  for (std::string line; std::getline(in, line);) {
    const json e = json::parse(line);
    // Each dump step shows up as a state event whose label leads back to the screenshot taken with
    // it.
    if (e["ev"] != "state") continue;
    const std::string name = e["label"];
    const Picture pic = Load(dir / (size + "-" + name + ".png"));
    // Rectangles are in window pixels, so a picture of another size would make every sample below
    // meaningless.
    ASSERT_EQ(pic.w, s.w) << size;
    ASSERT_EQ(pic.h, s.h) << size;
    for (const json& o : e["state"]["objects"]) {
      const auto& types = o["components"];
      if (!o["activeInHierarchy"].get<bool>() ||
          std::find(types.begin(), types.end(), "Button") == types.end())
        continue;
      const std::string path = o["path"];
      // The menu is still active in the later dumps. In the SettingsPanel dump, a button under
      // MainMenu/Canvas/Menu has no "/SettingsPanel" in its path and is passed over.
      if (path.find(std::string("/") + name) == std::string::npos &&
          !(name == "Menu" && path.find("/Menu/") != std::string::npos))
        continue;
      // Left, top, right, bottom in pixels, with y growing downwards.
      const float x0 = o["rect"][0], y0 = o["rect"][1], x1 = o["rect"][2], y1 = o["rect"][3];
      const std::string where = size + " " + path;
      // Half a pixel of slack allows for rounding in the layout.
      EXPECT_GE(x0, -0.5f) << where;
      EXPECT_GE(y0, -0.5f) << where;
      EXPECT_LE(x1, s.w + 0.5f) << where;
      EXPECT_LE(y1, s.h + 0.5f) << where;
      // A point in the band above the caption, inside the rounded corners.
      const int px = static_cast<int>((x0 + x1) * 0.5f);
      // For a button from y = 100 to 200 this is 100 + 12 + 1.5, cut to row 113.
      const int py = static_cast<int>(y0 + (y1 - y0) * 0.12f + 1.5f);
      // At would read outside the picture here; such a button is not counted either.
      if (px < 0 || py < 0 || px >= s.w || py >= s.h) continue;
      const glm::vec3 want(o["color"][0], o["color"][1], o["color"][2]);
      const glm::vec3 got = pic.At(px, py);
      // The distance is taken over all three channels together, so a single channel may be off by
      // about 30 of 255.
      EXPECT_LT(glm::length(got - want), 0.12f) << where << " shows (" << got.r << ", " << got.g
                                                << ", " << got.b << ") at " << px << "," << py;
      ++checked;
    }
  }
  // Without a floor the test would pass with nothing checked if the filter stopped matching.
  EXPECT_GE(checked, 25) << size;  // 29 buttons over the five panels today
}

// At the largest text size every text of the menu and of both pages of the settings window is
// laid out inside its box (a caption that would not fit is drawn smaller), and captions with
// room to spare are drawn at one and a half times their size.
class TextSizeWindow : public ::testing::TestWithParam<Size> {};

// One run dumps three views, and each text's measured size is compared with the rectangle of its
// own object.
TEST_P(TextSizeWindow, AtTheLargestTextSizeEveryTextFitsItsBox) {
  if (!render_test::EnsureDisplay("3300x2400x24")) GTEST_SKIP() << "no X display and no Xvfb";
  test_support::GameRun run("textsize");
  const fs::path& dir = run.dir();
  const Size s = GetParam();
  const std::string size = std::to_string(s.w) + "x" + std::to_string(s.h);
  const std::string panel = "MainMenu/Canvas/SettingsPanel";
  // The labels double as path filters: "AccessPage" picks the objects below the page that
  // ShowAccessibility brings up in the same panel.
  const json steps = json::array({{{"frames", 3}},
                                  {{"dump", "Menu"}},
                                  {{"activate", {{"path", panel}, {"value", true}}}},
                                  {{"frames", 2}},
                                  {{"dump", "SettingsPanel"}},
                                  {{"call", {{"path", panel}, {"op", "ShowAccessibility"}}}},
                                  {{"frames", 2}},
                                  {{"dump", "AccessPage"}},
                                  {{"quit", true}}});
  const json scenario{{"prefs", {{"isConsentYes", {{"int", 1}}}, {"TextSize", {{"int", 150}}}}},
                      {"steps", steps}};
  const int status = run.RunWindowed(
      {"--window", size, "--scene", "MainMenu", "--scenario",
       run.WriteScenario(scenario, "s.json").string(), "--trace", (dir / "t.jsonl").string()},
      1);
  ASSERT_EQ(status, 0) << size << ": " << run.err();

  // Canvas units to pixels: the 1920x1080 reference expanded to the screen.
  const float perUnit =
      std::min(static_cast<float>(s.w) / 1920.0f, static_cast<float>(s.h) / 1080.0f);
  std::ifstream in(dir / "t.jsonl");
  int checked = 0, grown = 0;
  for (std::string line; std::getline(in, line);) {
    const json e = json::parse(line);
    if (e["ev"] != "state") continue;
    const std::string name = e["label"];
    for (const json& o : e["state"]["objects"]) {
      const std::string path = o["path"];
      // The slashes on both sides demand a whole path part with something below it; empty texts
      // have nothing to measure.
      if (!o["activeInHierarchy"].get<bool>() || !o.contains("textSize") ||
          path.find(std::string("/") + name + "/") == std::string::npos ||
          o["text"].get<std::string>().empty())
        continue;
      const std::string where = size + " " + path;
      const float w = o["rect"][2].get<float>() - o["rect"][0].get<float>();
      const float h = o["rect"][3].get<float>() - o["rect"][1].get<float>();
      // textSize is in canvas units and rect in pixels. At 1280x720 perUnit is 2/3, so 300 units
      // take 200 px; at 2340x1080 the height decides and perUnit is 1.
      const float tw = o["textSize"][0].get<float>() * perUnit;
      const float th = o["textSize"][1].get<float>() * perUnit;
      EXPECT_LE(tw, w + 1.0f) << where << " is " << tw << " px wide in " << w;
      EXPECT_LE(th, h + 1.0f) << where << " is " << th << " px high in " << h;
      ++checked;
      // The one label known to have room: at 1280x720 it must be at least 66 * 2/3 * 0.9 = 39.6 px
      // high, which a caption shrunk to fit would miss.
      if (path.ends_with("/TextSizeLabel")) {
        EXPECT_EQ(o["fontSize"], 66) << where << ": 44 at 150 %";
        EXPECT_GE(th, 66.0f * perUnit * 0.9f) << where << " has room and is drawn full size";
        ++grown;
      }
    }
  }
  EXPECT_GE(checked, 40) << size;
  // Exactly one match proves that the full-size check above really ran.
  EXPECT_EQ(grown, 1) << size;
}

INSTANTIATE_TEST_SUITE_P(Shapes, TextSizeWindow,
                         ::testing::Values(Size{1280, 720}, Size{2340, 1080}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                           // Gives names such as 1280x720 in place of gtest's running index; they
                           // must stay unique within the suite.
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenFitWindow, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
