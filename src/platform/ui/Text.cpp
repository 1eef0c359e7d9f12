#include "platform/ui/Text.h"

namespace eng {

void Text::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text.data(), text.size());
  ++version_;
}

ENG_NO_OPS(Text)

}  // namespace eng
