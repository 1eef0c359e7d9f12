// Reads the keys and pad buttons of the player's actions (data/input.json) and checks that the
// file names every action the game wires, and no other.
#pragma once

#include <filesystem>

#include "platform/content/ContentReader.h"
#include "platform/input/InputMap.h"
#include "scenes/gameplay/InputMapContent.h"

class InputMapReader {
 public:
  static eng::InputMap Read(const nlohmann::json& doc, eng::ContentReader& reader);
  static eng::ContentResult<eng::InputMap> Load(const std::filesystem::path& file);
};
