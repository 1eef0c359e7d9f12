#include "platform/ui/IconCaption.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace eng {

void IconCaption::LateUpdate() {
  const Text* text = caption.Get();
  if (text && (!placed_ || text->version() != laidOut_)) Apply();
}

void IconCaption::Apply() {
  Text* text = caption.Get();
  RectTransform* glyph = icon.Get();
  if (!text || !glyph) return;
  placed_ = true;
  laidOut_ = text->version();
  // About 0.62 of the icon's size per letter of the caption, never more than most of the button.
  const auto letters = static_cast<float>(RichText::VisibleLength(text->text()));
  const float captionWidth = std::min(buttonSize.x * 0.7f, letters * iconSize * 0.62f);
  const float gap = iconSize * 0.4f;
  const float left = -(iconSize + gap + captionWidth) * 0.5f;
  glyph->anchoredPosition = {left + iconSize * 0.5f, 0};
  RectTransform* rt = text->rectTransform();
  rt->anchoredPosition = {left + iconSize + gap + captionWidth * 0.5f, 0};
  rt->sizeDelta = {captionWidth + iconSize, buttonSize.y};
}

ENG_NO_OPS(IconCaption)

}  // namespace eng
