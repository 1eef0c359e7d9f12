/*
 * Turns the numbers of a level row into display text and bar fractions: Of scales the values and
 * passes each through Number, while LevelNumber formats the level separately.
 */
#include "progression/LevelStats.h"

#include <cassert>
#include <charconv>
#include <cstdlib>

namespace {

constexpr float kStatScale = 10.0f;
constexpr float kFullStatBar = 1000.0f;

}  // namespace

std::string LevelStats::Number(float value) {
  if (value == 0) value = 0;  // -0 would show its sign
  // Fixed notation of FLT_MAX has 39 digits; 64 leaves room for sign and fraction.
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  assert(ec == std::errc() && "fixed float text must fit the buffer");
  return std::string(buffer, end);
}

// The level is widened before the 1 is added, as INT_MAX plus 1 would overflow an int. The zero
// goes in before the sign, so stored level -6 shows as -05.
std::string LevelStats::LevelNumber(int storedLevel) {
  const long long shown = static_cast<long long>(storedLevel) + 1;
  std::string digits = std::to_string(std::llabs(shown));
  if (digits.size() < 2) digits.insert(0, 1, '0');
  return shown < 0 ? "-" + digits : digits;
}

LevelStats LevelStats::Of(const PlayersLevel& row, float fullHealth) {
  assert(fullHealth > 0 && "the full-health reference must be positive; content checks it");
  LevelStats s;
  s.healthText = Number(row.Health);
  s.healthFill = row.Health / fullHealth;
  const float speed = row.speed * kStatScale;
  s.speedText = Number(speed);
  s.speedFill = speed / kFullStatBar;
  // Punch 5, beam 10 and jump 7 add up to 22, so the text is 220 and the fill 0.22.
  const float power = (row.PunchPower + row.LaserPower + row.JumpPower) * kStatScale;
  s.powerText = Number(power);
  s.powerFill = power / kFullStatBar;
  return s;
}
