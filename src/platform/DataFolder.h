// Where the player's data lives: the per-user data folder ($XDG_DATA_HOME/monster-arena, or
// ~/.local/share/monster-arena), unless the command line names another. Nothing is written
// beside the program or in the working folder.
#pragma once

#include <filesystem>
#include <string>

namespace eng {

std::filesystem::path DefaultDataFolder();

}  // namespace eng
