// The size of the screen in pixels. Headless runs keep a phone-like 1920x1080 landscape; the
// window backend sets the real size whenever the window changes.
#pragma once

namespace eng {

class Screen {
 public:
  static int width();
  static int height();
  // Sizes below 1 pixel are refused with a warning; the old size stays.
  static void SetSize(int width, int height);
  // Pixels at the bottom edge that something drawn over the game keeps (an ad banner's strip):
  // screen canvases that fit the safe area lay out above it. Clamped to 0..height-1.
  static int bottomInset();
  static void SetBottomInset(int pixels);
};

}  // namespace eng
