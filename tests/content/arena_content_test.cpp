// The level's content (data/arena.json) and the level table checked against it: the shipped
// files load clean; a broken edit is one problem line with the file and JSON pointer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/AnimationReader.h"
#include "content/ArenaContentReader.h"
#include "content/EnemyContentReader.h"
#include "content/LevelTable.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Runs the level content and the level table through their readers together, first as shipped and
// then with single edits. The animation library and the enemies are loaded once for the suite,
// since the level is checked against the enemies and they in turn against the animations. Each
// test gets fresh JSON copies of both files in SetUp, may edit them, and calls Load(), which
// returns the problem lines of both readers and leaves the parsed level in loaded_.
json Read(const fs::path& p) {
  std::ifstream in(p);
  return json::parse(in);
}

class ArenaContentTest : public ::testing::Test {
 protected:
  // A failed ASSERT returns from here at once and leaves the later pointers null; deleting them in
  // the teardown is then harmless.
  static void SetUpTestSuite() {
    auto anim = AnimationReader::Load(fs::path(ARENA_CONTENT_DIR) / "anim");
    ASSERT_TRUE(anim.ok()) << anim.Lines().front();
    anim_ = new eng::AnimationLibrary(std::move(anim.value));
    auto enemies = EnemyContentReader::Load(fs::path(ARENA_CONTENT_DIR) / "enemies.json", *anim_);
    ASSERT_TRUE(enemies.ok()) << enemies.Lines().front();
    enemies_ = new EnemyContent(std::move(enemies.value));
  }
  static void TearDownTestSuite() {
    delete enemies_;
    delete anim_;
  }
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("arena-level-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    arena_ = Read(fs::path(ARENA_CONTENT_DIR) / "arena.json");
    levels_ = Read(fs::path(ARENA_CONTENT_DIR) / "levels.json");
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<std::string> Load() {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the reader opens it. A named stream would still be open at that point.
    std::ofstream(dir_ / "arena.json") << arena_.dump();
    auto table = LevelTable::Parse(levels_.dump(), "levels.json");
    std::vector<std::string> problems = table.Lines();
    // The table is passed on even if it had problems of its own. Its file name goes along because
    // a mismatch with the monsters is reported against levels.json, not arena.json.
    auto arena =
        ArenaContentReader::Load(dir_ / "arena.json", *enemies_, table.value, "levels.json");
    loaded_ = arena.value;
    // Table problems come first, followed by those of the arena.
    for (const std::string& line : arena.Lines()) problems.push_back(line);
    return problems;
  }

  static inline eng::AnimationLibrary* anim_ = nullptr;
  static inline EnemyContent* enemies_ = nullptr;
  fs::path dir_;
  json arena_, levels_;
  ArenaContent loaded_;
};

TEST_F(ArenaContentTest, TheShippedLevelLoadsClean) {
  const auto problems = Load();
  ASSERT_TRUE(problems.empty()) << problems.front();
  EXPECT_GE(loaded_.groups.size(), 3u);
  for (const auto& g : loaded_.groups) EXPECT_GE(g.enemies.size(), 2u);
  EXPECT_GE(loaded_.spawnPoints.size(), 8u);
  EXPECT_GE(loaded_.smallKinds.size(), 3u);
  EXPECT_GE(levels_["levels"].size(), 12u);
  for (int level = 0; level < 12; ++level) EXPECT_GE(loaded_.SmallAtStart(level), 6);
  // A level past the end of the list takes the last entry instead of reading out of bounds.
  EXPECT_EQ(loaded_.SmallAtStart(99), loaded_.smallAtStart.back());
}

// Later levels are harder: each level's first monster is at least as fast and hard-hitting as
// the same kind's last appearance, and a second monster arrives.
TEST_F(ArenaContentTest, DifficultyRisesWithTheLevel) {
  // A clean load must come first: it vouches that the monster indexes used below lie inside
  // bigMonsters.
  ASSERT_TRUE(Load().empty());
  std::map<std::string, std::pair<float, float>> lastOfKind;
  bool second = false;
  for (const json& level : levels_["levels"]) {
    const auto& m = loaded_.bigMonsters[level["EnemyPrefeabNum"][0].get<size_t>()];
    // try_emplace inserts on a kind's first appearance and otherwise leaves the stored pair alone,
    // so there is nothing to compare the first time. If a kind comes with speed 3 and later 4, the
    // 4 passes and becomes the new floor.
    auto [it, fresh] = lastOfKind.try_emplace(m.kind, m.moveSpeed, m.strongest);
    if (!fresh) {
      EXPECT_GE(m.moveSpeed, it->second.first) << m.name;
      EXPECT_GE(m.strongest, it->second.second) << m.name;
      it->second = {m.moveSpeed, m.strongest};
    }
    second = second || level["EnemyPrefeabNum"].size() == 2;
  }
  EXPECT_TRUE(second);
}

TEST_F(ArenaContentTest, ABrokenEditIsOneLineWithItsPointer) {
  struct Case {
    const char* what;
    std::function<void(json& arena, json& levels)> edit;
    std::string expected;  // a fragment of the one problem line
  } cases[] = {
      {"target above the monsters", [](json&, json& l) { l["levels"][0]["EnimesAmount"] = 2; },
       "levels.json: /levels/0/EnimesAmount: is more than the 1 big monsters"},
      {"index past the monsters", [](json&, json& l) { l["levels"][1]["EnemyPrefeabNum"][0] = 99; },
       "levels.json: /levels/1/EnemyPrefeabNum/0: must be below"},
      {"shown health", [](json&, json& l) { l["levels"][0]["levelUiInfo"]["enemyH"] = 150; },
       "/levels/0/levelUiInfo/enemyH: must be 300"},
      {"shown name", [](json&, json& l) { l["levels"][2]["levelUiInfo"]["enemyName"] = "hydra"; },
       "/levels/2/levelUiInfo/enemyName: must be Cockrich"},
      {"unknown kind", [](json& a, json&) { a["bigMonsters"][0]["kind"] = "Kraken"; },
       "arena.json: /bigMonsters/0/kind: must be hydra, Dragon, Cockrich or MecVarkaan"},
      {"too few small enemies", [](json& a, json&) { a["smallEnemies"]["atStart"][3] = 2; },
       "/smallEnemies/atStart/3: must be a whole number from 6"},
      {"a big monster as a small one",
       [](json& a, json&) { a["smallEnemies"]["kinds"][0] = "hydra"; },
       "/smallEnemies/kinds/0: must name a small enemy"},
      {"a point beyond the walls",
       [](json& a, json&) {
         a["startGroups"][1]["enemies"][0] = json::array({90, 0});
       },
       "/startGroups/1/enemies/0: lies outside the arena's walls"},
      {"a group without enemy points",
       [](json& a, json&) { a["startGroups"][0]["enemies"] = json::array(); },
       "/startGroups/0/enemies: must hold at least one enemy point"},
  };
  // Every case starts from these untouched copies. Without them the edits would pile up and later
  // cases would report more than one line.
  const json arena = arena_, levels = levels_;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    arena_ = arena;
    levels_ = levels;
    c.edit(arena_, levels_);
    const auto problems = Load();
    // An edit must not cause follow-up problems. The conditional keeps front() off an empty list
    // when an edit goes unnoticed.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems.front());
    // A fragment is enough, so "must be below" holds whatever number of monsters the message
    // names.
    EXPECT_NE(problems.front().find(c.expected), std::string::npos) << problems.front();
  }
}

}  // namespace
