/*
 * Splits marked-up UTF-8 text into tags and code points. A caller steps through a string as
 * VisibleLength does: ask TagAt at the current byte, skip the tag's length if there is one,
 * otherwise let NextCodePoint advance. No state is kept between calls, and a tag's name and value
 * are views into the caller's text, which must outlive them.
 */
#include "platform/ui/RichText.h"

namespace eng {
namespace {

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

bool IsNumber(std::string_view s) {
  if (s.empty()) return false;
  for (char ch : s)
    if ((ch < '0' || ch > '9') && ch != '.') return false;
  return true;
}

}  // namespace

std::optional<RichTag> RichText::TagAt(std::string_view text, size_t i) {
  if (i >= text.size() || text[i] != '<') return std::nullopt;
  const size_t close = text.find('>', i + 1);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view body = text.substr(i + 1, close - i - 1);
  RichTag tag;
  tag.length = close - i + 1;
  if (body.starts_with('/')) {
    tag.closing = true;
    body.remove_prefix(1);
  }
  const size_t eq = body.find('=');
  tag.name = body.substr(0, eq);
  if (eq != std::string_view::npos) tag.value = body.substr(eq + 1);
  // Judged by the '=' and not by an empty value, so a bold or closing tag with '=' and nothing
  // after it is still plain text.
  const bool hasValue = eq != std::string_view::npos;
  glm::vec4 ignored;
  if (tag.name == "b" || tag.name == "i") return hasValue ? std::nullopt : std::optional(tag);
  if (tag.name == "color" || tag.name == "size") {
    if (tag.closing) return hasValue ? std::nullopt : std::optional(tag);
    const bool valid = tag.name == "color" ? ParseColor(tag.value, ignored) : IsNumber(tag.value);
    return valid ? std::optional(tag) : std::nullopt;
  }
  return std::nullopt;
}

bool RichText::ParseColor(std::string_view value, glm::vec4& out) {
  if (!value.starts_with('#')) return false;
  const std::string_view hex = value.substr(1);
  if (hex.size() != 6 && hex.size() != 8) return false;
  // Alpha stays 1 when only six digits are given. The result is copied to out after the loop, so a
  // bad digit leaves out untouched.
  float v[4] = {1, 1, 1, 1};
  for (size_t k = 0; k < hex.size() / 2; ++k) {
    const int hi = HexDigit(hex[k * 2]), lo = HexDigit(hex[k * 2 + 1]);
    if (hi < 0 || lo < 0) return false;
    v[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

char32_t RichText::NextCodePoint(std::string_view text, size_t& i) {
  const auto c = static_cast<unsigned char>(text[i++]);
  if (c < 0x80) return c;
  // The number of continuation bytes the lead byte calls for: 0xE2 gives 2, while a stray
  // continuation byte such as 0x82 gives -1.
  int extra = c >= 0xF8 ? -1 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return U'\uFFFD';
  const size_t start = i;
  // Keeps the lead byte's payload bits. For E2 82 AC the mask is 0x0F, leaving 2; the loop then
  // makes 0x82 and finally 0x20AC, the euro sign.
  char32_t cp = c & (0x3F >> extra);
  for (; extra > 0; --extra) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      i = start;
      return U'\uFFFD';
    }
    cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return cp;
}

size_t RichText::VisibleLength(std::string_view text) {
  size_t n = 0;
  for (size_t i = 0; i < text.size();) {
    if (auto tag = TagAt(text, i)) {
      i += tag->length;
      continue;
    }
    NextCodePoint(text, i);
    ++n;
  }
  return n;
}

}  // namespace eng
