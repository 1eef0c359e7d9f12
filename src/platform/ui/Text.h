// A line or block of text in a rectangle. The content may carry rich-text tags ("<b>",
// "<color=#ff0000>"); version() lets the renderer lay glyphs out again only after a change.
// A text is set in English and shows in the language in use (Localization), again in the new
// one after a change of language.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/Localization.h"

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

  // What the text shows, in the language in use.
  const std::string& text() const;
  // What it was set to: the English text or pattern (what traces and the layout editor use).
  const std::string& source() const { return source_; }
  // An English text, shown translated (or a plain number in the language's form). Reuses the
  // strings' storage, so rewriting a text of similar length does not allocate.
  void SetText(std::string_view text);
  // An English pattern with {name} places, filled with `args` in the language's order.
  void SetText(std::string_view pattern, std::initializer_list<TextArg> args);
  // Text already in the language in use, shown as it stands (a tween's frames between two
  // translated texts); a change of language leaves it alone.
  void SetShown(std::string_view shown);
  // Moves on whenever the content changes.
  uint32_t version() const;

  // Written by the renderer when it lays the text out: the size its lines take in canvas
  // units, whether they still overflow the box at the smallest size it draws, and whether a
  // glyph was missing from every face it tried (a box where a letter should be). The state
  // document shows them, so tests find text that does not fit.
  void SetLaidOut(glm::vec2 size, bool overflows, bool missingGlyph) const;
  // Where its glyphs were drawn, in screen pixels: min x, min y, max x, max y (y down).
  void SetInk(glm::vec4 pixels) const { ink_ = pixels; }
  bool laidOut() const { return laidOut_; }
  glm::vec2 laidOutSize() const { return laidOutSize_; }

  // fontSize at the player's text size (Accessibility::textScale), which the renderer draws
  // (then smaller where the box is too small); icons keep their size, as they fill a shape.
  int DrawnFontSize() const;

  int fontSize = 36;  // canvas units
  TextAlign alignment = TextAlign::UpperLeft;
  TextFont font = TextFont::Body;

 private:
  void Refresh() const;

  std::string source_;
  std::vector<std::pair<std::string, std::string>> args_;  // the pattern's places and values
  bool translate_ = true;                                  // false: SetShown's text
  mutable std::string text_;
  mutable uint32_t version_ = 0;
  mutable uint32_t generation_ = 0;  // the Localization generation text_ was made in
  mutable bool laidOut_ = false;
  mutable bool missingGlyph_ = false;
  mutable bool overflows_ = false;
  mutable glm::vec2 laidOutSize_{0.0f};
  mutable glm::vec4 ink_{0.0f};
};

}  // namespace eng
