// The backends of a windowed run (window and GL context, renderer, mixer, SDL input and device
// services, SDL_RWops files) behind one table, so that a headless run never loads SDL, GL,
// SDL_mixer or SDL_ttf: on the desktop they live in a module loaded when a window opens; phone
// builds link them in.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioBackend.h"
#include "platform/files/FileSource.h"
#include "platform/window/Window.h"

namespace eng {

class EngineModule;

struct WindowRequest {
  std::string title;
  int width = 1280, height = 720;
  GlApi api = GlApi::Desktop;
};

class DeviceBackends {
 public:
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // The linked-in backends, or those of the module beside the program (loaded once, kept for
  // the run). Null, with `error` saying what is missing, when the module cannot be loaded.
  static DeviceBackends* Load(std::string& error);

  virtual ~DeviceBackends() = default;
  // Null, with `error` set, when there is no display or no usable GL context.
  virtual std::unique_ptr<Window> OpenWindow(const WindowRequest& request, std::string& error) = 0;
  // Needs the window's context current. Null, with `error` set, when shaders or font fail.
  virtual std::unique_ptr<EngineModule> CreateRenderer(Window& window, const std::string& fontPath,
                                                       std::string& error) = 0;
  // Starts on a recorder; OpenDevice moves it to the mixer (after the first present).
  virtual std::unique_ptr<AudioBackend> CreateAudio() = 0;
  // SDL's event queue as input: add it before the event system.
  virtual std::unique_ptr<EngineModule> CreateInput() = 0;
  virtual std::unique_ptr<EngineModule> CreateDeviceServices() = 0;
  virtual std::unique_ptr<FileSource> CreateFileSource() = 0;
  // The device's per-user data folder for the app named `appName` (SDL_GetPrefPath: on Linux
  // $XDG_DATA_HOME/APP or ~/.local/share/APP, on a phone the app's files folder), made if
  // missing; empty when the device has none to offer.
  virtual std::filesystem::path PrefPath(std::string_view appName) = 0;
};

}  // namespace eng

// The module's one entry point, looked up by name.
extern "C" eng::DeviceBackends* arena_device_backends();
