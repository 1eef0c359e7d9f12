// The sound and animations the experience display uses, each with its fallback when the service
// behind it is absent: no sound manager plays nothing, no tween service sets the end value.
#pragma once

#include <string_view>

namespace eng {
class Image;
class Text;
}  // namespace eng

struct PanelFx {
  static void PlayXpGain();
  // Animates the fill amount from where it is to `to` over `seconds` (default easing).
  static void FillTo(eng::Image& image, float to, float seconds);
  // Writes the text out from its current content to `to` over `seconds`.
  static void TextTo(eng::Text& text, std::string_view to, float seconds);
};
