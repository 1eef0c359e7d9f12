// Replays every input kept under tests/fuzz/<target>/ (the seeds, and each input a fuzzer once
// crashed on, in crashes/) through its target. Under the sanitizer presets a fault that comes
// back is a report; here it is at least a crash or an exception.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

class FuzzCases : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzCases, EveryKeptInputRunsCleanly) {
  const fs::path dir = fs::path(ARENA_FUZZ_DIR) / GetParam();
  ASSERT_TRUE(fs::is_directory(dir)) << dir;
  int inputs = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    SCOPED_TRACE(entry.path().string());
    EXPECT_NO_THROW(
        fuzz::Run(GetParam(), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ++inputs;
  }
  EXPECT_GT(inputs, 0) << "no seed for " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCases, ::testing::ValuesIn(fuzz::TargetNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
