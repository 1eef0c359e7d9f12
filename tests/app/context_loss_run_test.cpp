// A windowed game run sent to the background and back mid-run: the GL context is destroyed
// and made again, every GPU resource is rebuilt, and the picture after is the one a run that
// never left draws. Skips where no display can be had.
#include <gtest/gtest.h>

// stb_image's implementation is in screen_fit_window_test.cpp, one per test program.
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/render/render_display.h"
#include "support/GameRun.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
};

Picture Load(const fs::path& file) {
  Picture p;
  int channels = 0;
  if (uint8_t* data = stbi_load(file.c_str(), &p.w, &p.h, &channels, 4)) {
    p.px.assign(data, data + static_cast<size_t>(p.w) * p.h * 4);
    stbi_image_free(data);
  }
  return p;
}

class ContextLossRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!render_test::EnsureDisplay()) GTEST_SKIP() << render_test::SkipReason();
  }

  // A windowed run of `steps` on a fresh data folder; the last frame lands in `name`.png.
  int Run(const std::string& name, const json& steps, const std::string& gl) {
    const int status = run_.RunWindowed(
        {"--gl", gl, "--data-dir", (run_ / name).string(), "--scenario",
         run_.WriteScenario(json{{"steps", steps}}, name + ".json").string(), "--trace",
         (run_ / (name + ".jsonl")).string(), "--screenshot", (run_ / (name + ".png")).string()});
    if (status != 0) ADD_FAILURE() << name << ": " << run_.err();
    return status;
  }

  test_support::GameRun run_{"context-loss"};
  const fs::path& dir_ = run_.dir();
};

TEST_F(ContextLossRun, PictureAfterTheBackgroundIsThePictureBefore) {
  for (const std::string gl : {"desktop", "es"}) {
    ASSERT_EQ(Run("stay-" + gl, {{{"frames", 12}}}, gl), 0) << gl;
    ASSERT_EQ(Run("leave-" + gl,
                  {{{"frames", 6}},
                   {{"lifecycle", "background"}},
                   {{"frames", 3}},
                   {{"lifecycle", "foreground"}},
                   {{"frames", 3}}},
                  gl),
              0)
        << gl;
    const Picture stay = Load(dir_ / ("stay-" + gl + ".png"));
    const Picture leave = Load(dir_ / ("leave-" + gl + ".png"));
    ASSERT_FALSE(stay.px.empty()) << gl;
    ASSERT_EQ(stay.w, leave.w);
    ASSERT_EQ(stay.h, leave.h);
    size_t differing = 0;
    for (size_t i = 0; i + 3 < stay.px.size(); i += 4)
      for (size_t c = 0; c < 3; ++c)
        if (std::abs(int(stay.px[i + c]) - int(leave.px[i + c])) > 8) {
          ++differing;
          break;
        }
    EXPECT_LT(static_cast<double>(differing) / static_cast<double>(stay.px.size() / 4), 0.01)
        << gl << ": the screen after coming back differs from one that never left";

    std::ifstream trace(dir_ / ("leave-" + gl + ".jsonl"));
    int errors = 0;
    for (std::string line; std::getline(trace, line);) {
      const json ev = json::parse(line);
      errors += ev["ev"] == "log" && ev["level"] == "error";
    }
    EXPECT_EQ(errors, 0) << gl;
  }
}

}  // namespace
