// The desktop and phone window: SDL2 with an OpenGL 3.3 core context (or OpenGL ES 3.0 where
// only that exists, or when asked for), vsync on, resizable. Creating one initialises SDL's
// video, events and controllers.
#pragma once

#include <memory>
#include <string>

#include "platform/window/Window.h"

struct SDL_Window;

namespace eng {

class SdlWindow final : public Window {
 public:
  // Returns null, with `error` set, when there is no display or no usable GL context.
  static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height, GlApi api,
                                         std::string& error);
  static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height,
                                         std::string& error) {
    return Open(title, width, height, GlApi::Desktop, error);
  }
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  glm::ivec2 drawableSize() const override;
  bool gles() const override { return gles_; }
  void Present() override;
  void SetFullscreen(bool fullscreen) override;
  bool fullscreen() const override;
  void ReleaseContext() override;
  bool RestoreContext(std::string& error) override;
  bool hasContext() const override { return context_ != nullptr; }

  SDL_Window* handle() const { return window_; }

 private:
  SdlWindow() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool gles_ = false;
};

}  // namespace eng
