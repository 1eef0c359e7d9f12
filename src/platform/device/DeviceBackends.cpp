#include "platform/device/DeviceBackends.h"

#ifdef ARENA_DEVICE_MODULE
#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#endif

namespace eng {

DeviceBackends* DeviceBackends::Load(std::string& error) {
#ifndef ARENA_DEVICE_MODULE
  (void)error;
  return arena_device_backends();
#else
  static DeviceBackends* loaded = nullptr;
  if (loaded) return loaded;
  // Beside the program first (an installed game), then where the build put it (tests and
  // benchmarks run from their own folders).
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::string tried;
  void* handle = nullptr;
  for (const std::filesystem::path& candidate :
       {self.parent_path() / ARENA_DEVICE_MODULE,
        std::filesystem::path(ARENA_DEVICE_MODULE_BUILT)}) {
    if (ec && candidate.is_relative()) continue;
    // RTLD_NOW: a missing library is found here, not at the first draw.
    handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle) break;
    tried += std::string(tried.empty() ? "" : "; ") + dlerror();
  }
  if (!handle) {
    error = "cannot load the window backends: " + tried;
    return nullptr;
  }
  auto entry = reinterpret_cast<DeviceBackends* (*)()>(dlsym(handle, "arena_device_backends"));
  if (!entry) {
    error = std::string("the window backends module has no entry point: ") + dlerror();
    return nullptr;
  }
  loaded = entry();
  return loaded;
#endif
}

}  // namespace eng
