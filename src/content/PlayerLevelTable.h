// Reads the player-level table from its content file and checks everything the game relies on,
// so a running game never meets a row it cannot use (a zero target would spin the level-up).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/content/ContentReader.h"
#include "progression/PlayersLevel.h"

class PlayerLevelTable {
 public:
  static constexpr size_t kMinRows = 10;
  using Result = eng::ContentResult<std::vector<PlayersLevel>>;

  // The rows of a parsed document; every problem of every row goes through `reader`.
  static std::vector<PlayersLevel> Read(const nlohmann::json& doc, eng::ContentReader& reader);
  // Read through the content frame; `source` names the file in the errors, for example
  // "data/player_levels.json" (empty: the path).
  static Result Load(const std::filesystem::path& file, std::string_view source = {});
  static Result Parse(std::string_view json, std::string_view source);
};
