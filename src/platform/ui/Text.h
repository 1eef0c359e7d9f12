// A line or block of text in a rectangle. The content may carry rich-text tags ("<b>",
// "<color=#ff0000>"); version() lets the renderer lay glyphs out again only after a change.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"

namespace eng {

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Which face draws the text: the body font, the display font of titles, or the icon font
// (code points of its private-use area, for example U+F04C pause).
enum class TextFont { Body, Title, Icons };

class Text final : public Graphic {
  ENG_COMPONENT(Text)
 public:
  Text() { raycastTarget = false; }
  // The state document: "text", beside the graphic's colour.
  void Describe(nlohmann::json& entry) const override;

  const std::string& text() const { return text_; }
  // Reuses the string's storage, so rewriting a text of similar length does not allocate.
  void SetText(std::string_view text);
  // Moves on whenever the content changes.
  uint32_t version() const { return version_; }

  int fontSize = 36;  // canvas units
  TextAlign alignment = TextAlign::UpperLeft;
  TextFont font = TextFont::Body;

 private:
  std::string text_;
  uint32_t version_ = 0;
};

}  // namespace eng
