// Reads the level table from its content file and checks what level selection and the gameplay
// scene rely on, so a running game never meets a level it cannot show or set up.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

#include "flow/LevelEntry.h"
#include "platform/content/ContentReader.h"

class LevelTable {
 public:
  static constexpr size_t kMinLevels = 10;
  using Result = eng::ContentResult<std::vector<LevelEntry>>;

  // The levels of a parsed document; every problem goes through `reader`.
  static std::vector<LevelEntry> Read(const nlohmann::json& doc, eng::ContentReader& reader);
  // Read through the content frame; `source` names the file in the errors (empty: the path).
  static Result Load(const std::filesystem::path& file, std::string_view source = {});
  static Result Parse(std::string_view json, std::string_view source);
};
