// The markup every UI text understands, in one place: <color=#rrggbb[aa]>, <b>, <i>, <size=n>
// and their closing forms. Anything else, a lone '<' or an unknown tag included, is text. The
// renderer and the text reveal both read strings through this, so what a reveal counts as a
// character is exactly what is drawn as one.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

namespace eng {

struct RichTag {
  std::string_view name;   // "color", "b", "i" or "size"
  std::string_view value;  // after '=' ("#ff0000", "40"); empty for b, i and closing tags
  bool closing = false;    // "</b>"
  size_t length = 0;       // bytes from '<' to '>' inclusive
};

class RichText {
 public:
  // The tag that starts at text[i], or nullopt when text[i] begins ordinary text.
  static std::optional<RichTag> TagAt(std::string_view text, size_t i);
  // "#rrggbb" or "#rrggbbaa" (the '#' included) to a colour with components 0..1.
  static bool ParseColor(std::string_view value, glm::vec4& out);
  // Decodes the UTF-8 code point at text[i] and moves i past it. A broken sequence reads as
  // U+FFFD and consumes one byte, so it never swallows the text after it.
  static char32_t NextCodePoint(std::string_view text, size_t& i);
  // Code points outside tags: the characters a reader sees.
  static size_t VisibleLength(std::string_view text);
};

}  // namespace eng
