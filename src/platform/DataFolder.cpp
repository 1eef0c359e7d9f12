#include "platform/DataFolder.h"

#include <cstdlib>

namespace eng {

std::filesystem::path DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "monster-arena";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "monster-arena";
  // No home at all (a bare service account): fall back to the system's temporary folder.
  return std::filesystem::temp_directory_path() / "monster-arena";
}

}  // namespace eng
