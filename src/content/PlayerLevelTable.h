// Reads the player-level table from its content file and checks everything the game relies on,
// so a running game never meets a row it cannot use (a zero target would spin the level-up).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ContentProblems.h"
#include "progression/PlayersLevel.h"

class PlayerLevelTable {
 public:
  static constexpr size_t kMinRows = 10;

  struct Result {
    std::vector<PlayersLevel> rows;  // empty unless `problems` is
    // One line per problem: "<source>: <JSON pointer>: <what is wrong>".
    std::vector<std::string> problems;
    bool ok() const { return problems.empty(); }
  };

  // The rows of `file`, or none when `problems` (which names the file) gained a line.
  static std::vector<PlayersLevel> Load(const std::filesystem::path& file,
                                        eng::ContentProblems& problems);
  // The same as one result; `source` is the file name the problem lines show, for example
  // "data/player_levels.json". Nothing is thrown.
  static Result Parse(std::string_view json, std::string_view source);
  static Result Load(const std::filesystem::path& file, std::string_view source);
};
