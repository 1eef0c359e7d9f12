// The desktop and phone backends behind DeviceBackends: SDL2 window and input, the GL
// renderer, SDL_mixer and SDL_RWops.
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/audio/mixer/DeferredMixerBackend.h"
#include "platform/device/DeviceBackends.h"
#include "platform/device/sdl/SdlDevice.h"
#include "platform/files/sdl/SdlFileSource.h"
#include "platform/input/sdl/SdlInput.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/sdl/SdlWindow.h"

namespace eng {
namespace {

class SdlBackends final : public DeviceBackends {
 public:
  std::unique_ptr<Window> OpenWindow(const WindowRequest& request, std::string& error) override {
    return SdlWindow::Open(request.title, request.width, request.height, request.api, error);
  }
  std::unique_ptr<EngineModule> CreateRenderer(Window& window, const std::string& fontPath,
                                               std::string& error) override {
    return GlRenderer::Create(window, fontPath, error);
  }
  std::unique_ptr<AudioBackend> CreateAudio() override {
    return std::make_unique<DeferredMixerBackend>();
  }
  std::unique_ptr<EngineModule> CreateInput() override { return std::make_unique<SdlInput>(); }
  std::unique_ptr<EngineModule> CreateDeviceServices() override {
    return std::make_unique<SdlDevice>();
  }
  std::unique_ptr<FileSource> CreateFileSource() override {
    return std::make_unique<SdlFileSource>();
  }
  std::filesystem::path PrefPath(std::string_view appName) override {
    // SDL indexes the variable's last character without checking it has one: an empty
    // XDG_DATA_HOME is left to the caller's own lookup, which reads it as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg) return {};
    // No organisation folder: the folder stays where the game has always kept its data.
    char* path = SDL_GetPrefPath("", std::string(appName).c_str());
    if (!path) return {};
    std::string folder(path);
    SDL_free(path);
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
  }
};

}  // namespace
}  // namespace eng

extern "C" eng::DeviceBackends* arena_device_backends() {
  static eng::SdlBackends backends;
  return &backends;
}
