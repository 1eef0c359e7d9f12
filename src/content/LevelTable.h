// Reads the level table from its content file and checks what level selection and the gameplay
// scene rely on, so a running game never meets a level it cannot show or set up.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "flow/LevelEntry.h"
#include "platform/ContentProblems.h"

class LevelTable {
 public:
  static constexpr size_t kMinLevels = 10;

  struct Result {
    std::vector<LevelEntry> levels;  // empty unless `problems` is
    // One line per problem: "<source>: <JSON pointer>: <what is wrong>".
    std::vector<std::string> problems;
    bool ok() const { return problems.empty(); }
  };

  // The levels of `file`, or none when `problems` (which names the file) gained a line.
  static std::vector<LevelEntry> Load(const std::filesystem::path& file,
                                      eng::ContentProblems& problems);
  // The same as one result. Nothing is thrown.
  static Result Parse(std::string_view json, std::string_view source);
  static Result Load(const std::filesystem::path& file, std::string_view source);
};
