// Where the player's data lives, unless the command line names another folder: the device's
// own per-user folder for the app where its backends are loaded (SDL_GetPrefPath, which is also
// a phone's files folder), else $XDG_DATA_HOME/APP or ~/.local/share/APP. Nothing is written
// beside the program or in the working folder. Without a home: a folder of this user's own in
// the temporary folder, APP-UID (0700, files 0600), or an empty path when none can be made.
#pragma once

#include <filesystem>
#include <string_view>

namespace eng {

class DeviceBackends;

// `appName` is the app's folder name ("my-game"); `device` is the loaded device backends, or
// null on a headless run, which then never touches a device library.
std::filesystem::path DefaultDataFolder(std::string_view appName, DeviceBackends* device);

// Where the app keeps what it can make again (the parsed content): $XDG_CACHE_HOME/APP or
// ~/.cache/APP; empty without a home, and then nothing is kept.
std::filesystem::path DefaultCacheFolder(std::string_view appName);

}  // namespace eng
