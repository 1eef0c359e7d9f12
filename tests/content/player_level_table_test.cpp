// Checking the player-level content: the shipped table loads, and each kind of bad table gives
// its own problem line (file, JSON pointer, what is wrong) instead of reaching the running game.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/PlayerLevelTable.h"

namespace {

using nlohmann::json;

// Ten valid rows, each target and health distinct so a mix-up of rows shows.
json GoodTable(int rows = 10) {
  // Row 0 gets target 10 and health 100, row 9 gets 100 and 1000. The other fields are the same in
  // every row, so they cannot show which row was read.
  json table = json::array();
  for (int i = 0; i < rows; ++i)
    table.push_back({{"TargetXpToNewLevel", 10 * (i + 1)},
                     {"Health", 100 * (i + 1)},
                     {"speed", 4.5},
                     {"PunchPower", 8},
                     {"JumpPower", 10},
                     {"LaserPower", 6},
                     {"FirePower", 7}});
  // The doubled braces make an object with a single key. The key must be spelt this way, because
  // the reader reports "Playerlevels" as unknown.
  return {{"Palyerlevels", table}};
}

TEST(PlayerLevelTableTest, ShippedTableLoadsIntact) {
  // The second argument is the name that problem lines begin with, separate from the path that is
  // opened.
  auto result =
      PlayerLevelTable::Load(ARENA_CONTENT_DIR "/player_levels.json", "data/player_levels.json");
  ASSERT_TRUE(result.ok()) << result.Lines().front();
  // Pins the size of the shipped table, so adding a row means a change here. It is fatal because
  // the checks below index up to row 11.
  ASSERT_EQ(result.value.size(), 12u);
  EXPECT_FLOAT_EQ(result.value[0].TargetXpToNewLevel, 25);
  EXPECT_FLOAT_EQ(result.value[0].speed, 4.0f);
  EXPECT_FLOAT_EQ(result.value[9].Health, 1000);
  EXPECT_FLOAT_EQ(result.value[11].TargetXpToNewLevel, 1e9f);
  EXPECT_FLOAT_EQ(result.value[11].FirePower, 24);
}

TEST(PlayerLevelTableTest, ReadsEveryFieldIntoItsOwnMember) {
  json doc = GoodTable();
  // Seven different values in one row, so a field read into the wrong member shows up.
  doc["Palyerlevels"][4] = {{"TargetXpToNewLevel", 1.5}, {"Health", 2.5},    {"speed", 3.5},
                            {"PunchPower", 4.5},         {"JumpPower", 5.5}, {"LaserPower", 6.5},
                            {"FirePower", 7.5}};
  auto result = PlayerLevelTable::Parse(doc.dump(), "t.json");
  ASSERT_TRUE(result.ok());
  const PlayersLevel& r = result.value[4];
  // Exact comparison works because each value is a multiple of one half, which a float holds
  // without rounding.
  EXPECT_EQ(r.TargetXpToNewLevel, 1.5f);
  EXPECT_EQ(r.Health, 2.5f);
  EXPECT_EQ(r.speed, 3.5f);
  EXPECT_EQ(r.PunchPower, 4.5f);
  EXPECT_EQ(r.JumpPower, 5.5f);
  EXPECT_EQ(r.LaserPower, 6.5f);
  EXPECT_EQ(r.FirePower, 7.5f);
}

// One way to break the table: `spoil` edits a fresh GoodTable(), and `problem` is the complete
// line expected for it. `alsoUnknown` is left empty where a single line is expected.
struct BadCase {
  const char* what;
  std::function<void(json&)> spoil;
  std::string problem;
  std::string alsoUnknown = {};  // a second line: the misspelt key itself
};

TEST(PlayerLevelTableTest, EachFaultGivesItsProblemLine) {
  // Indices differ between cases so that the pointer has to name the right row. 1e39 is a valid
  // double but beyond the largest float, about 3.4e38. In "a/b~c" the slash is written as "~1" and
  // the tilde as "~0", giving a~1b~0c. "Speed" is added next to a "speed" that is still there, so
  // it gives an unknown key but no missing one.
  const std::vector<BadCase> cases = {
      {"nine rows", [](json& d) { d = GoodTable(9); },
       "t.json: /Palyerlevels: has 9 rows; needs at least 10 (row 9 is the full health bar)"},
      {"missing key", [](json& d) { d["Palyerlevels"][3].erase("speed"); },
       "t.json: /Palyerlevels/3/speed: missing"},
      {"string for a number", [](json& d) { d["Palyerlevels"][3]["speed"] = "fast"; },
       "t.json: /Palyerlevels/3/speed: must be a finite number"},
      {"boolean for a number", [](json& d) { d["Palyerlevels"][0]["Health"] = true; },
       "t.json: /Palyerlevels/0/Health: must be a finite number"},
      {"beyond float range", [](json& d) { d["Palyerlevels"][7]["FirePower"] = 1e39; },
       "t.json: /Palyerlevels/7/FirePower: must be a finite number"},
      {"zero target", [](json& d) { d["Palyerlevels"][2]["TargetXpToNewLevel"] = 0; },
       "t.json: /Palyerlevels/2/TargetXpToNewLevel: must be greater than 0"},
      {"negative target", [](json& d) { d["Palyerlevels"][9]["TargetXpToNewLevel"] = -5; },
       "t.json: /Palyerlevels/9/TargetXpToNewLevel: must be greater than 0"},
      {"no reference health", [](json& d) { d["Palyerlevels"][9]["Health"] = 0; },
       "t.json: /Palyerlevels/9/Health: must be greater than 0 (it is the full health bar)"},
      {"misspelt key", [](json& d) { d["Palyerlevels"][1]["Speed"] = 4; },
       "t.json: /Palyerlevels/1/Speed: unknown key"},
      {"key needing escapes", [](json& d) { d["Palyerlevels"][0]["a/b~c"] = 1; },
       "t.json: /Palyerlevels/0/a~1b~0c: unknown key"},
      {"row not an object", [](json& d) { d["Palyerlevels"][5] = 12; },
       "t.json: /Palyerlevels/5: must be an object with the seven level fields"},
      {"table not an array", [](json& d) { d["Palyerlevels"] = json::object(); },
       "t.json: /Palyerlevels: must be an array of level rows"},
      {"no table",
       [](json& d) {
         // Renames the table's key. The new object is built with a copy of the rows before it
         // replaces d, so reading d on the right is fine.
         d = {{"Playerlevels", d["Palyerlevels"]}};
       },
       "t.json: /Palyerlevels: missing",
       "t.json: /Playerlevels: unknown key (did you mean \"Palyerlevels\"?)"},
      {"document not an object", [](json& d) { d = json::array(); },
       "t.json: : must be an object holding \"Palyerlevels\""},
  };
  for (const auto& c : cases) {
    json doc = GoodTable();
    c.spoil(doc);
    auto result = PlayerLevelTable::Parse(doc.dump(), "t.json");
    std::vector<std::string> expected{c.problem};
    if (!c.alsoUnknown.empty()) expected.push_back(c.alsoUnknown);
    // The whole list is compared, so a follow-on line that a fault should not cause fails the
    // case.
    EXPECT_EQ(result.Lines(), expected) << c.what;
    // One bad field empties the result, however many rows are good.
    EXPECT_TRUE(result.value.empty()) << c.what;
  }
}

TEST(PlayerLevelTableTest, ReportsEveryProblemNotJustTheFirst) {
  // Nine rows already break the minimum, yet the rows themselves must still be checked. The
  // expected order is the table's own problem first, then the rows by index, and within row 8
  // Health before FirePower.
  json doc = GoodTable(9);
  doc["Palyerlevels"][0]["TargetXpToNewLevel"] = 0;
  doc["Palyerlevels"][8].erase("Health");
  doc["Palyerlevels"][8].erase("FirePower");
  auto result = PlayerLevelTable::Parse(doc.dump(), "t.json");
  EXPECT_EQ(result.Lines(),
            (std::vector<std::string>{
                "t.json: /Palyerlevels: has 9 rows; needs at least 10 (row 9 is the full health "
                "bar)",
                "t.json: /Palyerlevels/0/TargetXpToNewLevel: must be greater than 0",
                "t.json: /Palyerlevels/8/Health: missing",
                "t.json: /Palyerlevels/8/FirePower: missing",
            }));
}

TEST(PlayerLevelTableTest, UnreadableInputIsOneLineNotAThrow) {
  // The doubled comma makes the text invalid JSON. The parser's error must come back as a problem
  // line and not leave Parse as an exception.
  auto malformed = PlayerLevelTable::Parse(R"({"Palyerlevels": [ {"Health": 1,, ]})", "t.json");
  ASSERT_EQ(malformed.Lines().size(), 1u);
  // Only the start is compared, since the rest of the message is the JSON library's wording.
  EXPECT_EQ(malformed.Lines()[0].rfind("t.json: : not valid JSON: parse error at line 1", 0), 0u)
      << malformed.Lines()[0];

  // Empty text counts as invalid JSON, not as a table without rows.
  auto empty = PlayerLevelTable::Parse("", "t.json");
  ASSERT_EQ(empty.Lines().size(), 1u);
  EXPECT_EQ(empty.Lines()[0].rfind("t.json: : not valid JSON: ", 0), 0u);

  auto missing = PlayerLevelTable::Load("/nonexistent/player_levels.json", "x.json");
  // The line carries the name given as second argument, not the path that could not be opened. Its
  // pointer is empty because there is no document to point into.
  EXPECT_EQ(missing.Lines(), std::vector<std::string>{"x.json: : cannot be read"});
}

}  // namespace
