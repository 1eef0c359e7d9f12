/*
 * Reads the "levels" array into one LevelEntry per element, with its UI values and its optional
 * gameplay row. Load starts from a file and Parse from a text, and both use Read, so the same
 * checks apply. A faulty level is reported but still takes its place in the result, so positions
 * match the file's.
 */
#include "content/LevelTable.h"

#include "platform/content/ContentFields.h"

namespace {

using nlohmann::json;
using Pointer = json::json_pointer;
using UiField = eng::ContentField<levelUiInfo>;

constexpr eng::NumberRange kShown{0};
constexpr UiField kUiFields[] = {
    UiField::Text("enemyName", &levelUiInfo::enemyName),
    UiField::Number("enemyH", &levelUiInfo::enemyH, kShown),
    UiField::Number("enemyS", &levelUiInfo::enemyS, kShown),
    UiField::Number("enemyD", &levelUiInfo::enemyD, kShown),
};
// Only the lower bound is set: this reader does not know how many enemies there are.
constexpr eng::IntRange kIndex{0};

LevelEntry ReadLevel(eng::ContentReader& r, const json& value, const Pointer& at) {
  LevelEntry out;
  eng::ContentObject row(r, value, at, "must be an object with \"levelUiInfo\"");
  if (!row) return out;
  if (auto ui = row.Object("levelUiInfo", eng::Need::Required,
                           "must be an object with enemyName, enemyH, enemyS and enemyD"))
    eng::ReadFields<levelUiInfo>(ui, kUiFields, out.ui);
  // The gameplay row is optional here; the gameplay scene checks it against its enemy list.
  row.Integer("EnimesAmount", out.EnimesAmount, kIndex, eng::Need::Optional);
  // Leaving the list out is fine and keeps EnemyPrefeabNum empty, but a list that is present must
  // hold one or two entries, so [] is reported. In [3, -1] the second entry is reported under
  // index 1 and the 3 is kept.
  if (const json* list = row.Find("EnemyPrefeabNum")) {
    const Pointer listAt = at / "EnemyPrefeabNum";
    if (!list->is_array() || list->empty() || list->size() > 2) {
      r.Problem(listAt, "must be an array of one or two enemy indices");
    } else {
      for (size_t i = 0; i < list->size(); ++i) {
        int index = 0;
        if (r.Integer(&(*list)[i], listAt / i, index, kIndex)) out.EnemyPrefeabNum.push_back(index);
      }
    }
  }
  return out;
}

}  // namespace

std::vector<LevelEntry> LevelTable::Read(const json& doc, eng::ContentReader& r) {
  std::vector<LevelEntry> levels;
  eng::ContentObject root(r, doc, Pointer(), "must be an object holding \"levels\"");
  const json* table = root.Array("levels", eng::Need::Required, "levels");
  if (!table) return levels;
  const Pointer tableAt("/levels");
  // Too few levels is a problem but no reason to stop: with 9 levels the count is reported, and
  // the rows are still read for their own errors.
  if (table->size() < kMinLevels)
    r.Problem(tableAt, "has " + std::to_string(table->size()) + " levels; needs at least " +
                           std::to_string(kMinLevels));
  for (size_t i = 0; i < table->size(); ++i)
    levels.push_back(ReadLevel(r, (*table)[i], tableAt / i));
  return levels;
}

LevelTable::Result LevelTable::Load(const std::filesystem::path& file, std::string_view source) {
  return eng::ContentReader::LoadTable(file, source, Read);
}

LevelTable::Result LevelTable::Parse(std::string_view text, std::string_view source) {
  return eng::ContentReader::ParseTable(text, source, Read);
}
