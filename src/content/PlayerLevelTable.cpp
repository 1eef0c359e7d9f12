/*
 * Turns a JSON level table into PlayersLevel rows, handing problems to the content reader instead
 * of stopping at the first. Load takes a file and Parse a text, and both pass Read as the callback
 * that does the work. Rows keep the document's order, so a row's index in the result is its index
 * in the file.
 */
#include "content/PlayerLevelTable.h"

#include <limits>

#include "platform/content/ContentFields.h"

namespace {

using nlohmann::json;
using Pointer = json::json_pointer;
using Field = eng::ContentField<PlayersLevel>;

// A level-up subtracts the target: zero would never use up the experience, a negative target
// would add to it.
constexpr eng::NumberRange kTarget{0, std::numeric_limits<double>::infinity(), true};

// Keys must match the content file letter for letter; only the target carries a range here.
constexpr Field kFields[] = {
    Field::Number("TargetXpToNewLevel", &PlayersLevel::TargetXpToNewLevel, kTarget),
    Field::Number("Health", &PlayersLevel::Health),
    Field::Number("speed", &PlayersLevel::speed),
    Field::Number("PunchPower", &PlayersLevel::PunchPower),
    Field::Number("JumpPower", &PlayersLevel::JumpPower),
    Field::Number("LaserPower", &PlayersLevel::LaserPower),
    Field::Number("FirePower", &PlayersLevel::FirePower),
};

}  // namespace

std::vector<PlayersLevel> PlayerLevelTable::Read(const json& doc, eng::ContentReader& r) {
  std::vector<PlayersLevel> rows;
  eng::ContentObject root(r, doc, Pointer(), "must be an object holding \"Palyerlevels\"");
  const json* table = root.Array("Palyerlevels", eng::Need::Required, "level rows");
  if (!table) return rows;
  const Pointer tableAt("/Palyerlevels");
  // A short table is reported but still read, so problems in its rows show up in the same pass.
  if (table->size() < kMinRows)
    r.Problem(tableAt, "has " + std::to_string(table->size()) + " rows; needs at least " +
                           std::to_string(kMinRows) + " (row " +
                           std::to_string(PlayersLevel::kHealthReferenceRow) +
                           " is the full health bar)");
  for (size_t i = 0; i < table->size(); ++i) {
    PlayersLevel out;
    eng::ContentObject row(r, (*table)[i], tableAt / i,
                           "must be an object with the seven level fields");
    eng::ReadFields<PlayersLevel>(row, kFields, out);
    // Looks at the JSON value rather than at out, so a missing or non-numeric Health is not also
    // called too small.
    const json* health = row.Find("Health");
    if (i == PlayersLevel::kHealthReferenceRow && health && health->is_number() &&
        health->get<double>() <= 0)
      r.Problem(tableAt / i / "Health", "must be greater than 0 (it is the full health bar)");
    // Added even after a problem, which keeps indexes in step with the document.
    rows.push_back(out);
  }
  return rows;
}

PlayerLevelTable::Result PlayerLevelTable::Load(const std::filesystem::path& file,
                                                std::string_view source) {
  return eng::ContentReader::LoadTable(file, source, Read);
}

PlayerLevelTable::Result PlayerLevelTable::Parse(std::string_view text, std::string_view source) {
  return eng::ContentReader::ParseTable(text, source, Read);
}
