// The enemy kinds' reader: the shipped file loads every kind, and each problem is one line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/AnimationReader.h"
#include "content/EnemyContentReader.h"

namespace {

namespace fs = std::filesystem;

// data/enemies.json: the shipped file is clean; a broken one names file, pointer and problem.
class EnemyContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto anim = AnimationReader::Load(fs::path(ARENA_CONTENT_DIR) / "anim");
    // A fatal failure in SetUp makes googletest skip the test body, so no test goes on with an
    // empty doc_ or animation library.
    ASSERT_TRUE(anim.ok());
    anim_ = std::move(anim.value);
    std::ifstream in(fs::path(ARENA_CONTENT_DIR) / "enemies.json");
    doc_ = nlohmann::json::parse(in);
    file_ = fs::temp_directory_path() / ("arena-enemies-" + std::to_string(getpid()) + ".json");
  }
  void TearDown() override { fs::remove(file_); }
  // Writes doc_ as it stands to the temporary file, runs the reader on it and keeps the result in
  // loaded_. Tests therefore edit doc_ first, call Load, and look at loaded_ only afterwards.
  std::vector<std::string> Load() {
    std::ofstream(file_) << doc_.dump();
    auto result = EnemyContentReader::Load(file_, anim_);
    loaded_ = result.value;
    std::vector<std::string> problems = result.Lines();
    // Each line starts with the file's path and ": ", hence the 2. What stays starts at the JSON
    // pointer, so the expected texts do not depend on the temporary folder or process id.
    for (auto& p : problems) p.erase(0, file_.string().size() + 2);
    return problems;
  }

  eng::AnimationLibrary anim_;
  nlohmann::json doc_;
  fs::path file_;
  EnemyContent loaded_;
};

TEST_F(EnemyContentTest, ShippedFileLoadsEveryKindInTemplateOrder) {
  EXPECT_EQ(Load(), std::vector<std::string>{});
  // Fatal, because the loop below indexes kEnemyKindNames by the number of loaded kinds.
  ASSERT_EQ(loaded_.kinds.size(), EnemyContent::kEnemyKindNames.size());
  for (size_t i = 0; i < loaded_.kinds.size(); ++i)
    EXPECT_EQ(loaded_.kinds[i].name, EnemyContent::kEnemyKindNames[i]);
}

TEST_F(EnemyContentTest, EachProblemIsOneLineWithItsPointer) {
  auto& hydra = doc_["enemies"][0];
  hydra["attacks"][0]["state"] = "Yawn";
  hydra["attacks"][1]["state"] = "Idle";  // timed by a key frame its clip does not have
  hydra["attacks"][2]["hitTime"] = 9;
  hydra["loseRadius"] = 10;
  hydra["colors"]["eyes"] = {1, 2, 0};
  hydra["roar"] = true;
  doc_["enemies"][1]["controller"] = "Wyvern";
  doc_["enemies"][2]["hitState"] = "Flinch";
  doc_["enemies"][4]["attacks"] = nlohmann::json::array();
  // Taken from the end of the list, so the indices 0 to 4 used above still name the same enemies.
  // A kind that is gone has no element to point at, so its line names the whole array.
  doc_["enemies"].erase(6);
  doc_["layer"] = 40;
  // The comparison covers the full list in order: the layer line comes first although it was
  // edited last, then the enemies by index, then the missing kind. A fault that gave a second line
  // would fail here too.
  EXPECT_EQ(Load(), (std::vector<std::string>{
                        "/layer: must be a whole number from 0 to 31",
                        "/enemies/0/loseRadius: must not be below detectionRadius",
                        "/enemies/0/attacks/0/state: controller 'hydra' has no state 'Yawn'",
                        "/enemies/0/attacks/1/hitTime: -1 needs an \"AiHit\" key frame in the "
                        "clip of 'Idle'",
                        "/enemies/0/attacks/2/hitTime: lands after the attack's length",
                        "/enemies/0/colors/eyes: must be [r, g, b] with each from 0 to 1",
                        "/enemies/0/roar: unknown key",
                        "/enemies/1/controller: no animator controller 'Wyvern' in anim/",
                        "/enemies/2/hitState: controller 'Cockrich' has no state 'Flinch'",
                        "/enemies/4/attacks: must be an array of at least one attack",
                        "/enemies: has no 'RagdollRex'",
                    }));
}

TEST_F(EnemyContentTest, RepeatedOrUnknownKindsAreProblems) {
  // The shipped list holds seven kinds, so the copy lands at index 7, and that later row is the
  // one reported as the repeat.
  doc_["enemies"].push_back(doc_["enemies"][0]);
  // One rename gives two lines: the unknown name at its own place, and the kind that no row
  // provides any more.
  doc_["enemies"][3]["name"] = "Kraken";
  EXPECT_EQ(Load(), (std::vector<std::string>{"/enemies/3/name: 'Kraken' is not an enemy template",
                                              "/enemies/7/name: repeats 'hydra'",
                                              "/enemies: has no 'MecVarkaan'"}));
}

}  // namespace
