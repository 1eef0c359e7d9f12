// The level table's content file: the shipped table and the problem lines for broken ones.
#include "content/LevelTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

namespace {

// What a row shows is its first monster's real health, speed and damage, and a kind's health is
// fixed (its bar's divisor), so "stronger" is per kind: each return of a kind is at least as fast
// and hard-hitting as the last.
TEST(LevelTable, ShippedTableHasTenLevelsOfTheFourBigMonstersGrowingStronger) {
  auto r = LevelTable::Load(std::filesystem::path(ARENA_CONTENT_DIR) / "levels.json", "levels");
  ASSERT_TRUE(r.ok()) << r.Lines().front();
  ASSERT_GE(r.value.size(), 10u);
  const std::set<std::string> monsters{"hydra", "Dragon", "Cockrich", "MecVarkaan"};
  // Holds the latest row seen of each kind. The pointers lead into r.value, which must not be
  // changed while they are in use.
  std::map<std::string, const levelUiInfo*> lastOfKind;
  for (size_t i = 0; i < r.value.size(); ++i) {
    const auto& ui = r.value[i].ui;
    EXPECT_TRUE(monsters.count(ui.enemyName)) << ui.enemyName;
    EXPECT_LE(ui.enemyH, 550.0f);
    EXPECT_LE(ui.enemyD, 1000.0f);
    EXPECT_LE(ui.enemyS, 1000.0f);
    EXPECT_FALSE(r.value[i].EnemyPrefeabNum.empty());
    // try_emplace inserts only when the kind is new, and `first` is then true with nothing to
    // compare yet. For a later row of the kind, `last` still points at the earlier one.
    auto [last, first] = lastOfKind.try_emplace(ui.enemyName, &ui);
    if (first) continue;
    EXPECT_EQ(ui.enemyH, last->second->enemyH) << i;
    EXPECT_GE(ui.enemyD, last->second->enemyD) << i;
    EXPECT_GE(ui.enemyS, last->second->enemyS) << i;
    // Moving on makes each row compare with the one just before it of its kind. Against the first
    // row alone, damages of 5, 8 and 6 would pass, although the last one drops.
    last->second = &ui;
  }
  // The names were checked against the set above, so equal sizes mean that all four monsters
  // appear.
  EXPECT_EQ(lastOfKind.size(), monsters.size());
}

TEST(LevelTable, ProblemsNameTheFileThePointerAndWhatIsWrong) {
  // A minimal valid row. It has no EnemyPrefeabNum, which the reader accepts as optional.
  const std::string good =
      R"({"levelUiInfo":{"enemyName":"hydra","enemyH":1,"enemyS":1,"enemyD":1}})";
  std::string ten;
  // Nine good rows, each with its comma, so the row a case appends is the tenth. That meets the
  // minimum of 10 and puts the fault at /levels/9.
  for (int i = 0; i < 9; ++i) ten += good + ",";
  // good.substr(0, good.size() - 1) drops the row's closing brace, so a case can add one more key
  // to a row that is otherwise valid.
  const struct {
    std::string json;
    std::string problem;
  } cases[] = {
      {"{", "f: : not valid JSON"},
      {"[]", "f: : must be an object holding \"levels\""},
      {"{}", "f: /levels: missing"},
      {R"({"levels":[)" + good + "]}", "f: /levels: has 1 levels; needs at least 10"},
      {R"({"levels":[)" + ten +
           R"({"levelUiInfo":{"enemyName":"","enemyH":1,"enemyS":1,"enemyD":1}}]})",
       "f: /levels/9/levelUiInfo/enemyName: must be a non-empty string"},
      {R"({"levels":[)" + ten +
           R"({"levelUiInfo":{"enemyName":"x","enemyH":-1,"enemyS":1,"enemyD":1}}]})",
       "f: /levels/9/levelUiInfo/enemyH: must be a finite number, 0 or more"},
      {R"({"levels":[)" + ten +
           R"({"levelUiInfo":{"enemyName":"x","enemyH":1,"enemyS":true,"enemyD":1}}]})",
       "f: /levels/9/levelUiInfo/enemyS: must be a finite number, 0 or more"},
      {R"({"levels":[)" + ten + R"({"levelUiInfo":{"enemyName":"x","enemyH":1,"enemyS":1}}]})",
       "f: /levels/9/levelUiInfo/enemyD: missing"},
      {R"({"levels":[)" + ten + good.substr(0, good.size() - 1) +
           R"(,"EnemyPrefeabNum":[0,1,2]}]})",
       "f: /levels/9/EnemyPrefeabNum: must be an array of one or two enemy indices"},
      {R"({"levels":[)" + ten + good.substr(0, good.size() - 1) + R"(,"EnemyPrefeabNum":[-1]}]})",
       "f: /levels/9/EnemyPrefeabNum/0: must be a whole number, 0 or more"},
      {R"({"levels":[)" + ten + good.substr(0, good.size() - 1) + R"(,"Extra":1}]})",
       "f: /levels/9/Extra: unknown key"},
  };
  for (const auto& c : cases) {
    auto r = LevelTable::Parse(c.json, "f");
    ASSERT_FALSE(r.ok()) << c.json;
    // The nine good rows are not handed out either: one problem empties the whole result.
    EXPECT_TRUE(r.value.empty());
    // Only the start of the line is compared, so what follows it, such as the JSON parser's own
    // message, may vary.
    EXPECT_EQ(r.Lines().front().substr(0, c.problem.size()), c.problem) << r.Lines().front();
  }
  // The same pieces with a good tenth row load, which shows that the errors above come from the
  // appended row and not from the shared nine.
  auto ok = LevelTable::Parse(R"({"levels":[)" + ten + good + "]}", "f");
  EXPECT_TRUE(ok.ok());
  EXPECT_EQ(ok.value.size(), 10u);
}

}  // namespace
