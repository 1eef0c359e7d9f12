#include "platform/input/Screen.h"

#include <string>

#include "platform/Log.h"

namespace eng {
namespace {

int g_width = 1920;
int g_height = 1080;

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

}  // namespace eng
