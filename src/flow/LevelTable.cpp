/*
 * Turns the level table's JSON text into LevelEntry records and gathers the problems it meets
 * instead of stopping at the first. Load reads the file and hands its text to Parse, which has a
 * Checker go through the table row by row. The outcome is all or nothing: a result that is not ok
 * carries its problems and no levels.
 */
#include "flow/LevelTable.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/ContentProblems.h"

namespace {

using nlohmann::json;
using Pointer = json::json_pointer;

// Number and Index report a bad value at its JSON pointer, return false and leave the output
// untouched. Level can thus carry on with the defaults and report the row's other problems in the
// same pass.
class Checker : public eng::ContentProblems {
 public:
  using ContentProblems::ContentProblems;

  // A finite number that fits a float and is at least 0; booleans are not numbers here.
  bool Number(const json& parent, const char* key, const Pointer& at, float& out) {
    auto it = parent.find(key);
    if (it == parent.end()) return Problem(at / key, "missing"), false;
    // Anything that is not a number becomes NAN, so the finite test below refuses it along with
    // real infinities.
    const double n = it->is_number() ? it->get<double>() : NAN;
    // The upper limit is tested before the cast: 1e39 is finite as a double but does not fit a
    // float.
    if (!std::isfinite(n) || n < 0 || n > std::numeric_limits<float>::max())
      return Problem(at / key, "must be a finite number, 0 or more"), false;
    out = static_cast<float>(n);
    return true;
  }
  bool Index(const json& value, const Pointer& at, int& out) {
    // The type test comes first because get would throw on a string. 2.0 is refused, being stored
    // as a floating-point value, and so is 3000000000, which fits a long long but not an int.
    if (!value.is_number_integer() || value.get<long long>() < 0 ||
        value.get<long long>() > std::numeric_limits<int>::max())
      return Problem(at, "must be a whole number, 0 or more"), false;
    out = static_cast<int>(value.get<long long>());
    return true;
  }

  LevelEntry Level(const json& row, const Pointer& at) {
    LevelEntry out;
    if (!row.is_object()) {
      Problem(at, "must be an object with \"levelUiInfo\"");
      return out;
    }
    // Without this, a misspelt optional key such as "EnemiesAmount" would go unnoticed and leave
    // the default of 1 in force.
    for (const auto& item : row.items())
      if (item.key() != "levelUiInfo" && item.key() != "EnimesAmount" &&
          item.key() != "EnemyPrefeabNum")
        Problem(at / item.key(), "unknown key");

    const Pointer uiAt = at / "levelUiInfo";
    auto ui = row.find("levelUiInfo");
    if (ui == row.end()) {
      Problem(uiAt, "missing");
    } else if (!ui->is_object()) {
      Problem(uiAt, "must be an object with enemyName, enemyH, enemyS and enemyD");
    } else {
      auto name = ui->find("enemyName");
      if (name == ui->end())
        Problem(uiAt / "enemyName", "missing");
      else if (!name->is_string() || name->get<std::string>().empty())
        Problem(uiAt / "enemyName", "must be a non-empty string");
      else
        out.ui.enemyName = name->get<std::string>();
      Number(*ui, "enemyH", uiAt, out.ui.enemyH);
      Number(*ui, "enemyS", uiAt, out.ui.enemyS);
      Number(*ui, "enemyD", uiAt, out.ui.enemyD);
      for (const auto& item : ui->items())
        if (item.key() != "enemyName" && item.key() != "enemyH" && item.key() != "enemyS" &&
            item.key() != "enemyD")
          Problem(uiAt / item.key(), "unknown key");
    }

    // The gameplay row is optional here; the gameplay scene checks it against its enemy list.
    if (auto amount = row.find("EnimesAmount"); amount != row.end())
      Index(*amount, at / "EnimesAmount", out.EnimesAmount);
    if (auto list = row.find("EnemyPrefeabNum"); list != row.end()) {
      const Pointer listAt = at / "EnemyPrefeabNum";
      if (!list->is_array() || list->empty() || list->size() > 2) {
        Problem(listAt, "must be an array of one or two enemy indices");
      } else {
        for (size_t i = 0; i < list->size(); ++i) {
          int index = 0;
          // For [4, -1] in the first row, 4 is kept and a problem is reported at
          // /levels/0/EnemyPrefeabNum/1.
          if (Index((*list)[i], listAt / i, index)) out.EnemyPrefeabNum.push_back(index);
        }
      }
    }
    return out;
  }
};

}  // namespace

LevelTable::Result LevelTable::Parse(std::string_view text, std::string_view source) {
  Checker check(source);
  Result result;
  const std::optional<json> parsed = check.Parse(text);
  if (!parsed) {
    result.problems = check.Take();
    return result;
  }
  const json& doc = *parsed;
  const Pointer tableAt("/levels");
  if (const json* found = check.TopArray(doc, "levels", "levels")) {
    const json& table = *found;
    // A table that is too short still has its rows checked, so one run reports both kinds of
    // problem.
    if (table.size() < kMinLevels)
      check.Problem(tableAt, "has " + std::to_string(table.size()) + " levels; needs at least " +
                                 std::to_string(kMinLevels));
    for (size_t i = 0; i < table.size(); ++i)
      result.levels.push_back(check.Level(table[i], tableAt / i));
  }
  result.problems = check.Take();
  // Rows with problems were added half filled, with defaults in the gaps; clearing keeps a caller
  // from using them as real levels.
  if (!result.ok()) result.levels.clear();
  return result;
}

LevelTable::Result LevelTable::Load(const std::filesystem::path& file, std::string_view source) {
  Checker check(source);
  if (auto text = check.Read(file)) return Parse(*text, source);
  Result result;
  result.problems = check.Take();
  return result;
}
