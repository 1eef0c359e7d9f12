/*
 * Keeps a label's shown string in step with the current language. The setters store the source and
 * its arguments, and Refresh rebuilds text_ from them when the localization generation has
 * changed. Since text() and version() refresh first, readers pick up a new language without being
 * told. version_ rises only when the shown string differs, so others can compare it to skip work.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/Accessibility.h"

namespace eng {

void Text::Refresh() const {
  const uint32_t now = Localization::Generation();
  if (generation_ == now) return;
  generation_ = now;
  if (!translate_) return;
  thread_local std::string made;
  if (args_.empty()) {
    Localization::Resolve(source_, made);
  } else {
    // Few places per pattern: a small array on the stack, no allocation for the views.
    TextArg args[8];
    // At most eight arguments reach Format; their views point into args_, which stays unchanged
    // during the call.
    const size_t n = std::min(args_.size(), std::size(args));
    for (size_t i = 0; i < n; ++i) args[i] = {args_[i].first, args_[i].second};
    Localization::Format(source_, std::span<const TextArg>(args, n), made);
  }
  // An equal result keeps version_ still, so a language change that leaves the words alone causes
  // no new layout.
  if (made == text_) return;
  text_.assign(made);
  ++version_;
}

const std::string& Text::text() const {
  Refresh();
  return text_;
}

uint32_t Text::version() const {
  Refresh();
  return version_;
}

void Text::SetText(std::string_view text) {
  if (translate_ && args_.empty() && text == source_ && generation_ == Localization::Generation())
    return;
  source_.assign(text.data(), text.size());
  args_.clear();
  translate_ = true;
  // One less than the present generation always differs from it, also when 0 wraps round, so
  // Refresh cannot return early.
  generation_ = Localization::Generation() - 1;
  Refresh();
}

void Text::SetText(std::string_view pattern, std::initializer_list<TextArg> args) {
  bool same = translate_ && pattern == source_ && args.size() == args_.size() &&
              generation_ == Localization::Generation();
  // Compared in order, so the same arguments given in another order count as a change.
  for (size_t i = 0; same && i < args.size(); ++i) {
    const TextArg& a = args.begin()[i];
    same = args_[i].first == a.name && args_[i].second == a.value;
  }
  if (same) return;
  source_.assign(pattern.data(), pattern.size());
  args_.resize(args.size());
  for (size_t i = 0; i < args.size(); ++i) {
    args_[i].first.assign(args.begin()[i].name);
    args_[i].second.assign(args.begin()[i].value);
  }
  translate_ = true;
  generation_ = Localization::Generation() - 1;
  Refresh();
}

void Text::SetShown(std::string_view shown) {
  // With this off, Refresh leaves the string as given when the language changes.
  translate_ = false;
  args_.clear();
  generation_ = Localization::Generation();
  source_.assign(shown.data(), shown.size());
  if (shown == text_) return;
  text_.assign(shown.data(), shown.size());
  ++version_;
}

void Text::SetLaidOut(glm::vec2 size, bool overflows, bool missingGlyph) const {
  laidOut_ = true;
  overflows_ = overflows;
  laidOutSize_ = size;
  missingGlyph_ = missingGlyph;
}

int Text::DrawnFontSize() const {
  if (font == TextFont::Icons) return fontSize;
  // Rounded to a whole size: fontSize 15 at textScale 1.25 is 18.75, drawn at 19.
  return static_cast<int>(std::lround(static_cast<float>(fontSize) * Accessibility::textScale));
}

void Text::Describe(nlohmann::json& entry) const {
  Graphic::Describe(entry);
  entry["text"] = text();
  entry["fontSize"] = DrawnFontSize();
  // Layout results are written only once SetLaidOut has run.
  if (laidOut_) {
    entry["textSize"] = {laidOutSize_.x, laidOutSize_.y};
    if (missingGlyph_) entry["missingGlyph"] = true;
    if (overflows_) entry["textOverflows"] = true;
    if (ink_.z > ink_.x) entry["textInk"] = {ink_.x, ink_.y, ink_.z, ink_.w};
  }
}

ENG_NO_OPS(Text)

}  // namespace eng
