// Reads the keys and pad buttons of the player's actions (data/input.json) and checks that the
// file names every action the game wires, and no other.
#pragma once

#include <filesystem>

#include "platform/ContentProblems.h"
#include "platform/input/InputMap.h"
#include "scenes/gameplay/InputMapContent.h"

class InputMapReader {
 public:
  // Reads the map; each problem goes to `problems` as "file: JSON pointer: what is wrong".
  static eng::InputMap Load(const std::filesystem::path& file, eng::ContentProblems& problems);
};
