#include "platform/device/DataFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/Log.h"
#include "platform/device/DeviceBackends.h"

namespace eng {
namespace {

// True when `folder` is a real folder (not a link) that this user owns and no one else can
// enter; a folder of ours with looser bits is tightened first.
bool IsPrivateFolder(const std::filesystem::path& folder) {
  struct stat st {};
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
    return false;
  if ((st.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0) return false;
  return true;
}

// No home at all (a bare service account): a folder of this user's own inside the shared
// temporary folder. Another user may have made that name first, to read or plant files: then a
// fresh folder of a unique name is used, and progress lasts only as long as it does.
std::filesystem::path PrivateTemporaryFolder(std::string_view appName) {
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  // Everything this process creates from here on (the store, its log, screenshots) is readable
  // by this user only, like the folder: the files sit in a place that every user can list.
  umask(077);
  const std::string name(appName);
  std::filesystem::path folder = temp / (name + "-" + std::to_string(geteuid()));
  if ((mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) && IsPrivateFolder(folder))
    return folder;
  std::string pattern = (temp / (name + "-XXXXXX")).string();
  if (mkdtemp(pattern.data())) {
    Log::Warning("data folder: " + folder.string() +
                 " is not a private folder of this user; using " + pattern + " for this run");
    return pattern;
  }
  // Nothing private can be made: no folder, and the store keeps nothing (it says so).
  Log::Warning("data folder: cannot make a private folder in " + temp.string());
  return {};
}

}  // namespace

std::filesystem::path DefaultDataFolder(std::string_view appName, DeviceBackends* device) {
  assert(!appName.empty() && appName.find_first_of("/\\") == appName.npos &&
         "the app's name is one folder name");
  if (device)
    if (std::filesystem::path folder = device->PrefPath(appName); !folder.empty()) return folder;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / appName;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / appName;
  return PrivateTemporaryFolder(appName);
}

std::filesystem::path DefaultCacheFolder(std::string_view appName) {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / appName;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".cache" / appName;
  return {};
}

}  // namespace eng
