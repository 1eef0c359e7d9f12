// How a level row reads on screen: number text without float noise or exponents, the two-digit
// level number, and the health, speed and power statistics with their bar fills.
#include <gtest/gtest.h>

#include "content/PlayerLevelTable.h"
#include "progression/LevelStats.h"

namespace {

TEST(LevelStatsTest, NumbersArePlainDecimalText) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {1000.0f, "1000"},    {12.5f, "12.5"},   {15.0f, "15"}, {0.15f, "0.15"},
      {0.1f, "0.1"},        {0.0f, "0"},       {-0.0f, "0"},  {-3.25f, "-3.25"},
      {1e9f, "1000000000"}, {123.4f, "123.4"},
  };
  for (const auto& c : cases) EXPECT_EQ(LevelStats::Number(c.value), c.text) << c.value;
}

TEST(LevelStatsTest, LevelNumberIsStoredLevelPlusOneWithTwoDigits) {
  struct Case {
    int stored;
    const char* text;
  };
  const Case cases[] = {{0, "01"},  {8, "09"},   {9, "10"},  {11, "12"},
                        {98, "99"}, {99, "100"}, {-1, "00"}, {-6, "-05"}};
  for (const auto& c : cases) EXPECT_EQ(LevelStats::LevelNumber(c.stored), c.text) << c.stored;
}

TEST(LevelStatsTest, StatisticsOfARow) {
  PlayersLevel row;
  row.Health = 500;
  row.speed = 5;
  row.PunchPower = 10;
  row.JumpPower = 20;
  row.LaserPower = 30;
  row.FirePower = 99;
  LevelStats s = LevelStats::Of(row, 1000);
  EXPECT_EQ(s.healthText, "500");
  EXPECT_FLOAT_EQ(s.healthFill, 0.5f);
  EXPECT_EQ(s.speedText, "50");
  EXPECT_FLOAT_EQ(s.speedFill, 0.05f);
  EXPECT_EQ(s.powerText, "600");
  EXPECT_FLOAT_EQ(s.powerFill, 0.6f);

  row.Health = 1150;
  EXPECT_FLOAT_EQ(LevelStats::Of(row, 1000).healthFill, 1.15f);
}

// Speeds like 5.1 are not exact in binary; times 10 they must still read as whole numbers.
TEST(LevelStatsTest, ShippedRowsShowWholeNumbers) {
  auto table =
      PlayerLevelTable::Load(ARENA_CONTENT_DIR "/player_levels.json", "data/player_levels.json");
  ASSERT_TRUE(table.ok());
  for (size_t i = 0; i < table.value.size(); ++i) {
    LevelStats s = LevelStats::Of(table.value[i], table.value[9].Health);
    EXPECT_EQ(s.speedText.find('.'), std::string::npos) << "row " << i << ": " << s.speedText;
    EXPECT_EQ(s.powerText.find('.'), std::string::npos) << "row " << i << ": " << s.powerText;
    EXPECT_EQ(s.healthText.find('.'), std::string::npos) << "row " << i << ": " << s.healthText;
  }
}

}  // namespace
