#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

namespace eng {

void Text::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text.data(), text.size());
  ++version_;
}

void Text::Describe(nlohmann::json& entry) const {
  Graphic::Describe(entry);
  entry["text"] = text_;
}

ENG_NO_OPS(Text)

}  // namespace eng
