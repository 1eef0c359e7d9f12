// Where the player's data lives: the per-user data folder ($XDG_DATA_HOME/monster-arena, or
// ~/.local/share/monster-arena), unless the command line names another. Nothing is written
// beside the program or in the working folder. Without a home: a folder of this user's own in
// the temporary folder (0700, files 0600), or an empty path when none can be made.
#pragma once

#include <filesystem>
#include <string>

namespace eng {

std::filesystem::path DefaultDataFolder();

}  // namespace eng
