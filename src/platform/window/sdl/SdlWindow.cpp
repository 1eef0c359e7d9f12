/*
 * Opens an SDL window and gives it a GL context, trying desktop GL before ES unless ES was asked
 * for. The kind that worked is kept in gles_, so RestoreContext asks for the same one again.
 * Releasing and restoring replace only the context; the window lives until the destructor. A null
 * context_ means there is nothing to draw with.
 */
#include "platform/window/sdl/SdlWindow.h"

#include <SDL.h>

#include "platform/Log.h"

namespace eng {
namespace {

// Desktop GL first; ES is what phones and some ARM boards offer. Shaders are written for both.
bool TryContext(SDL_Window* window, bool es, void*& context) {
  // These attributes are global to SDL and read when a context is created, so each attempt sets
  // all three; otherwise the ES try would inherit 3.3 from the failed desktop one.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  context = SDL_GL_CreateContext(window);
  return context != nullptr;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height,
                                           GlApi api, std::string& error) {
  // Touches arrive as fingers only; mirrored mouse events would press every button twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Android: the back key comes to the game (as Escape) instead of closing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // On failure no SdlWindow exists yet, so no destructor runs.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("cannot open a display: ") + SDL_GetError();
    return nullptr;
  }
  // Framebuffer attributes must be set before SDL_CreateWindow, which may choose the window's
  // pixel format from them.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    error = std::string("cannot create the window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    return nullptr;
  }
  // With GlApi::Es the first test fails without trying a desktop context, and a failed desktop try
  // falls through to ES.
  if (api == GlApi::Desktop && TryContext(w->window_, false, w->context_)) {
    w->gles_ = false;
  } else if (TryContext(w->window_, true, w->context_)) {
    w->gles_ = true;
  } else {
    error = std::string(api == GlApi::Es ? "no OpenGL ES 3.0 context: "
                                         : "no OpenGL 3.3 or OpenGL ES 3.0 context: ") +
            SDL_GetError();
    return nullptr;  // the destructor closes the window
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // Needs a current context. A refusal is only logged: frames are then shown without waiting for
  // the display.
  if (SDL_GL_SetSwapInterval(1) != 0) Log::Warning("SdlWindow: vsync is not available");
  return w;
}

void SdlWindow::ReleaseContext() {
  if (!context_) return;
  // The context is detached before it is deleted, and clearing context_ makes a second call do
  // nothing.
  SDL_GL_MakeCurrent(window_, nullptr);
  SDL_GL_DeleteContext(context_);
  context_ = nullptr;
}

bool SdlWindow::RestoreContext(std::string& error) {
  if (context_) return true;
  if (!TryContext(window_, gles_, context_)) {
    error = std::string("cannot make a new GL context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // Set again because the interval chosen in Open applied to the old context.
  SDL_GL_SetSwapInterval(1);
  return true;
}

SdlWindow::~SdlWindow() {
  // The context goes before the window it was made for; after a ReleaseContext there is none to
  // delete.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

glm::ivec2 SdlWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void SdlWindow::Present() {
  SDL_GL_SwapWindow(window_);
}

void SdlWindow::SetFullscreen(bool fullscreen) {
  // Desktop full screen keeps the display mode: no flicker and no lost context on the switch.
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warning(std::string("SdlWindow: cannot switch full screen: ") + SDL_GetError());
}

bool SdlWindow::fullscreen() const {
  // The desktop flag includes the bit of SDL_WINDOW_FULLSCREEN, so either kind of full screen
  // reads as true.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace eng
