/*
 * Keeps the screen's size and bottom inset in process-wide variables, so every reader sees the
 * last accepted values.
 */
#include "platform/input/Screen.h"

#include <string>

#include "platform/Log.h"

namespace eng {
namespace {

int g_width = 1920;
int g_height = 1080;
int g_bottomInset = 0;

}  // namespace

int Screen::width() {
  return g_width;
}

int Screen::height() {
  return g_height;
}

void Screen::SetSize(int width, int height) {
  if (width < 1 || height < 1) {
    Log::Warning("Screen: refused size " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  g_width = width;
  g_height = height;
}

int Screen::bottomInset() {
  // Clamped on each read because the height can shrink later: an inset of 1200 at height 1080
  // gives 1079.
  return g_bottomInset < g_height ? g_bottomInset : g_height - 1;
}

void Screen::SetBottomInset(int pixels) {
  g_bottomInset = pixels > 0 ? pixels : 0;
}

}  // namespace eng
