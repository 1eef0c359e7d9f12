#include "platform/ui/IconCaption.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace eng {

void IconCaption::LateUpdate() {
  const Text* text = caption.Get();
  if (text && (!placed_ || text->version() != laidOut_ || text->DrawnFontSize() != drawnSize_))
    Apply();
}

void IconCaption::Apply() {
  Text* text = caption.Get();
  RectTransform* glyph = icon.Get();
  if (!text || !glyph) return;
  placed_ = true;
  laidOut_ = text->version();
  drawnSize_ = text->DrawnFontSize();
  // About 0.62 of the icon's size per letter of the caption at its built size, more at a larger
  // text size, never more than most of the button.
  const auto letters = static_cast<float>(RichText::VisibleLength(text->text()));
  const float larger =
      text->fontSize > 0 ? static_cast<float>(drawnSize_) / static_cast<float>(text->fontSize) : 1;
  const float captionWidth = std::min(buttonSize.x * 0.7f, letters * iconSize * 0.62f * larger);
  const float gap = iconSize * 0.4f;
  const float left = -(iconSize + gap + captionWidth) * 0.5f;
  glyph->anchoredPosition = {left + iconSize * 0.5f, 0};
  RectTransform* rt = text->rectTransform();
  rt->anchoredPosition = {left + iconSize + gap + captionWidth * 0.5f, 0};
  // A quarter of the gap to spare each side: a caption longer than guessed is drawn smaller
  // rather than up against the icon (a long German or Russian word filled three quarters).
  rt->sizeDelta = {captionWidth + gap * 0.5f, buttonSize.y};
}

ENG_NO_OPS(IconCaption)

}  // namespace eng
