// The start's reading of the whole content folder: the shipped one loads clean, and problems in
// several files come back together, each with its own file and place, and no content with them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ContentLoader.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the content loader on a private copy of the shipped folder, so a test can break files
// without touching the originals. SetUp makes the copy, Read parses one of its files and Write
// puts the edited JSON back. The loader's errors are then reduced to file name and JSON pointer,
// or compared as whole lines. The first test reads the shipped folder itself, not the copy.
class ContentLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder.
    // Leftovers under the same id go first, because fs::copy fails on files that already exist.
    dir_ = fs::temp_directory_path() / ("content-loader-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::copy(ARENA_CONTENT_DIR, dir_, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir_); }
  json Read(const char* name) {
    std::ifstream in(dir_ / name);
    return json::parse(in);
  }
  void Write(const char* name, const json& doc) { std::ofstream(dir_ / name) << doc.dump(); }

  fs::path dir_;
};

TEST_F(ContentLoaderTest, TheShippedFolderLoadsWithoutAnError) {
  const auto result = ContentLoader::Read(ARENA_CONTENT_DIR);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(result.ok()) << result.Lines().front();
  EXPECT_FALSE(result.value.levels.empty());
  EXPECT_FALSE(result.value.input.actions.empty());
}

TEST_F(ContentLoaderTest, ErrorsOfSeveralFilesEachNameTheirFileAndPlace) {
  json combat = Read("combat.json");
  combat["player"]["beamReach"] = 0;
  Write("combat.json", combat);
  json input = Read("input.json");
  input["actions"]["jump"] = {"Space", 7};
  Write("input.json", input);
  fs::remove(dir_ / "sounds" / "ButtonClick.wav");

  const auto result = ContentLoader::Read(dir_);
  std::vector<std::string> places;
  for (const eng::ContentError& e : result.errors)
    places.push_back(fs::path(e.file).filename().string() + " " + e.pointer);
  // The last entry ends in a space because its pointer is empty: the problem is the whole sound
  // file, not a place inside it.
  EXPECT_EQ(places, (std::vector<std::string>{"combat.json /player/beamReach",
                                              "input.json /actions/jump/1", "ButtonClick.wav "}));
  // A running game never meets content with a problem.
  EXPECT_TRUE(result.value.levels.empty());

  std::vector<std::string> lines;
  EXPECT_FALSE(ContentLoader::Load(dir_, lines));
  EXPECT_EQ(lines, result.Lines());
}

TEST_F(ContentLoaderTest, AMissingFolderIsOneError) {
  const auto result = ContentLoader::Read(dir_ / "nowhere");
  EXPECT_EQ(result.Lines(), std::vector<std::string>{(dir_ / "nowhere").string() +
                                                     ": : the content folder does not exist"});
}

}  // namespace
