/*
 * Reads the player-level JSON into PlayersLevel rows and collects problems together with their
 * place in the document. Load reads the file and hands the text to Parse, which sends each array
 * element through Checker::Row. One Checker gathers the problems of a Parse call, and they are
 * taken into the result at the end. Rows are handed out only when the result is ok.
 */
#include "progression/PlayerLevelTable.h"

#include <array>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/ContentProblems.h"

namespace {

using nlohmann::json;
using Pointer = json::json_pointer;

// Ties a JSON key to the member it fills, so reading, the missing check and the unknown-key check
// share one list. A new level field needs an entry in kFields and a larger array size.
struct Field {
  const char* key;
  float PlayersLevel::*member;
};

constexpr std::array<Field, 7> kFields{{
    {"TargetXpToNewLevel", &PlayersLevel::TargetXpToNewLevel},
    {"Health", &PlayersLevel::Health},
    {"speed", &PlayersLevel::speed},
    {"PunchPower", &PlayersLevel::PunchPower},
    {"JumpPower", &PlayersLevel::JumpPower},
    {"LaserPower", &PlayersLevel::LaserPower},
    {"FirePower", &PlayersLevel::FirePower},
}};

bool IsField(const std::string& key) {
  for (const Field& f : kFields)
    if (key == f.key) return true;
  return false;
}

class Checker : public eng::ContentProblems {
 public:
  using ContentProblems::ContentProblems;

  // Reads row `index`; every problem of the row is reported, not just the first.
  PlayersLevel Row(const json& row, size_t index, const Pointer& at) {
    PlayersLevel out;
    if (!row.is_object()) {
      Problem(at, "must be an object with the seven level fields");
      return out;
    }
    for (const Field& f : kFields) {
      // The health of row 3 is reported at /Palyerlevels/3/Health.
      const Pointer fieldAt = at / f.key;
      auto it = row.find(f.key);
      if (it == row.end()) {
        Problem(fieldAt, "missing");
        continue;
      }
      // Booleans are not numbers here. A double beyond float range would not survive the
      // conversion, so it is refused like infinity.
      const double number = it->is_number() ? it->get<double>() : NAN;
      // NAN stands in for a value of another type, so one test refuses text, null and numbers such
      // as 1e39, which a double holds but a float cannot.
      if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        Problem(fieldAt, "must be a finite number");
        continue;
      }
      const float value = static_cast<float>(number);
      out.*f.member = value;
      // A level-up subtracts the target: zero would never use up the experience, a negative
      // target would add to it.
      if (f.member == &PlayersLevel::TargetXpToNewLevel && value <= 0)
        Problem(fieldAt, "must be greater than 0");
      // Other rows may hold zero or less here; only the reference row's health becomes a divisor,
      // in LevelStats::Of.
      if (f.member == &PlayersLevel::Health && index == PlayerLevelTable::kHealthReferenceRow &&
          value <= 0)
        Problem(fieldAt, "must be greater than 0 (it is the full health bar)");
    }
    for (const auto& item : row.items())
      if (!IsField(item.key())) Problem(at / item.key(), "unknown key");
    return out;
  }
};

}  // namespace

PlayerLevelTable::Result PlayerLevelTable::Parse(std::string_view text, std::string_view source) {
  Checker check(source);
  Result result;
  const std::optional<json> parsed = check.Parse(text);
  if (!parsed) {
    result.problems = check.Take();
    return result;
  }
  const json& doc = *parsed;

  const Pointer tableAt("/Palyerlevels");
  if (const json* found = check.TopArray(doc, "Palyerlevels", "level rows")) {
    const json& table = *found;
    // A short table still has its rows read below, so its row count and its field problems are
    // reported together.
    if (table.size() < kMinRows)
      check.Problem(tableAt, "has " + std::to_string(table.size()) + " rows; needs at least " +
                                 std::to_string(kMinRows) + " (row " +
                                 std::to_string(kHealthReferenceRow) + " is the full health bar)");
    for (size_t i = 0; i < table.size(); ++i)
      result.rows.push_back(check.Row(table[i], i, tableAt / i));
  }
  result.problems = check.Take();
  if (!result.ok()) result.rows.clear();
  return result;
}

PlayerLevelTable::Result PlayerLevelTable::Load(const std::filesystem::path& file,
                                                std::string_view source) {
  Checker check(source);
  // Parse builds its own Checker, so the one here reports only a failed read.
  if (auto text = check.Read(file)) return Parse(*text, source);
  Result result;
  result.problems = check.Take();
  return result;
}
