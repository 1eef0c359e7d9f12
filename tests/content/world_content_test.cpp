// The gameplay scene's content files: the shipped ones load clean, and broken ones are
// reported one line per problem with file, JSON pointer and what is wrong.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/WorldContentReader.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A missing or malformed file makes json::parse throw, so a bad shipped file fails the test in
// SetUp instead of leaving an empty document.
json Read(const fs::path& p) {
  std::ifstream in(p);
  return json::parse(in);
}

// Tests break content by editing the parsed copies in memory; Load then writes them to a temporary
// directory and reads that back, so the shipped files are not touched.
class WorldContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's files.
    dir_ = fs::temp_directory_path() / ("arena-world-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    pools_ = Read(fs::path(ARENA_CONTENT_DIR) / "pools.json");
    world_ = Read(fs::path(ARENA_CONTENT_DIR) / "gameplay_world.json");
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::vector<std::string> Load() {
    // Each temporary stream is closed at the end of its statement, so both files are complete
    // before the reader opens them.
    std::ofstream(dir_ / "pools.json") << pools_.dump();
    std::ofstream(dir_ / "gameplay_world.json") << world_.dump();
    auto result = WorldContentReader::Load(dir_);
    loaded_ = result.value;
    return result.Lines();
  }

  fs::path dir_;
  json pools_, world_;
  WorldContent loaded_;
};

TEST_F(WorldContentTest, ShippedContentLoadsWithACracksPool) {
  EXPECT_TRUE(Load().empty());
  bool cracks = false;
  for (const auto& p : loaded_.pools) cracks = cracks || (p.tag == "Cracks" && p.PoolCapicty > 0);
  EXPECT_TRUE(cracks);
  EXPECT_EQ(loaded_.buttons.size(), WorldContent::kButtonNames.size());
}

TEST_F(WorldContentTest, EachProblemIsOneLineWithItsPointer) {
  // The shipped list holds one pool, so these two land at indices 1 and 2. The Dust entry breaks
  // two rules and must give two lines.
  pools_["pools"].push_back({{"tag", "Cracks"}, {"template", "Cracks"}, {"size", 2}});
  pools_["pools"].push_back({{"tag", "Dust"}, {"template", "Dust"}, {"size", 0}});
  world_["player"]["Gravity"] = 3;
  world_["props"][0]["shape"] = "castle";
  world_["controls"]["buttons"].erase(0);
  const auto problems = Load();
  const std::string p = (dir_ / "pools.json").string(), w = (dir_ / "gameplay_world.json").string();
  // The whole vector is compared, so order counts as well: pools.json first, then the world file.
  const std::vector<std::string> expected = {
      p + ": /pools/1/tag: repeats the tag 'Cracks'; tags must be distinct",
      p + ": /pools/2/template: is not a known effect template",
      p + ": /pools/2/size: must be a whole number from 1 to 1000",
      w + ": /player/Gravity: must be a number from -1000 to -0.001",
      w + ": /props/0/shape: must be \"box\", \"rock\", \"tree\" or \"ramp\"",
      w + ": /controls/buttons: has no JumpButton",
  };
  EXPECT_EQ(problems, expected);
}

}  // namespace
