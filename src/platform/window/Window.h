// The surface the game is drawn on: its size in pixels and the swap that shows a finished
// frame. Plain C++ so the renderer and the app never see the desktop or phone window type.
#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace eng {

// Which GL a window's context speaks. Desktop: OpenGL 3.3 core, or ES 3.0 where only that
// exists. Es: OpenGL ES 3.0 only.
enum class GlApi { Desktop, Es };

class Window {
 public:
  virtual ~Window() = default;

  // Pixels of the default framebuffer (differs from the window size on high-DPI screens).
  virtual glm::ivec2 drawableSize() const = 0;
  // True when the GL context is OpenGL ES (shaders take "#version 300 es").
  virtual bool gles() const = 0;
  // Shows the frame drawn since the last call; may wait for the display (vsync).
  virtual void Present() = 0;
  virtual void SetFullscreen(bool fullscreen) = 0;
  virtual bool fullscreen() const = 0;

  // A phone destroys the GL context while the app is in the background. ReleaseContext drops
  // it (every GL object in it is gone); RestoreContext makes a new one of the same kind and
  // makes it current, false with `error` set when it cannot. Drawing needs a context.
  virtual void ReleaseContext() = 0;
  virtual bool RestoreContext(std::string& error) = 0;
  virtual bool hasContext() const = 0;
};

}  // namespace eng
