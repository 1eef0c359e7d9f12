// What the operating system tells a phone app about its life: it is about to leave the screen,
// has left it, is coming back, is back, or the system is short of memory. SDL reports these on
// Android and iOS; the desktop and the driver raise the same ones.
#pragma once

#include <optional>
#include <string_view>

namespace eng {

enum class AppEvent {
  WillEnterBackground,  // still drawing: pause, save, stop touching the GPU soon
  DidEnterBackground,   // off screen: the GL context may be destroyed from here on
  WillEnterForeground,  // about to show again: a fresh context is wanted before drawing
  DidEnterForeground,   // on screen and in focus again
  LowMemory,            // drop what can be rebuilt
};

// Trace and log name ("will_enter_background", ...).
const char* AppEventName(AppEvent event);
std::optional<AppEvent> AppEventFromName(std::string_view name);

}  // namespace eng
