#include "platform/tween/TextReveal.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/ui/RichText.h"

namespace eng {
namespace {

// Bytes of the markup tag at text[i], 0 when text starts there.
size_t TagLength(std::string_view text, size_t i) {
  const auto tag = RichText::TagAt(text, i);
  return tag ? tag->length : 0;
}

size_t CodePointLength(std::string_view text, size_t i) {
  const size_t start = i;
  RichText::NextCodePoint(text, i);
  return i - start;
}

std::string_view TagName(std::string_view tag) {
  return RichText::TagAt(tag, 0)->name;
}

bool IsClosing(std::string_view tag) {
  return tag[1] == '/';
}

// Does "</name>" occur in text at or after byte `from`?
bool ClosedLater(std::string_view text, size_t from, std::string_view name) {
  for (size_t i = text.find("</", from); i != std::string_view::npos; i = text.find("</", i + 2)) {
    const auto tag = RichText::TagAt(text, i);
    if (tag && tag->name == name) return true;
  }
  return false;
}

}  // namespace

size_t VisibleLength(std::string_view text) {
  return RichText::VisibleLength(text);
}

void RevealText(std::string_view from, std::string_view to, float progress, std::string& out) {
  out.clear();
  if (progress >= 1.0f) {
    out.append(to);
    return;
  }
  const float p = progress > 0.0f ? progress : 0.0f;
  const size_t total = VisibleLength(to);
  const size_t shown = static_cast<size_t>(std::lround(p * static_cast<float>(total)));

  // The first `shown` characters of `to`, tags along the way whole, then the closing tags that
  // directly follow them.
  size_t i = 0;
  size_t count = 0;
  while (i < to.size()) {
    if (size_t tag = TagLength(to, i)) {
      if (count == shown && !IsClosing(to.substr(i, tag))) break;
      out.append(to.substr(i, tag));
      i += tag;
      continue;
    }
    if (count == shown) break;
    const size_t len = CodePointLength(to, i);
    out.append(to.substr(i, len));
    i += len;
    ++count;
  }
  // Close what is still open, innermost first. Tags never closed in `to` (such as "<quad>")
  // need no close. The stack is small and fixed: deeper nesting than this is left unclosed.
  const size_t cut = i;
  std::string_view open[16];
  size_t depth = 0;
  for (size_t j = 0; j < cut;) {
    const size_t len = TagLength(to, j);
    if (!len) {
      j += CodePointLength(to, j);
      continue;
    }
    const std::string_view tag = to.substr(j, len);
    j += len;
    if (!IsClosing(tag)) {
      if (depth < std::size(open)) open[depth++] = TagName(tag);
      continue;
    }
    for (size_t k = depth; k-- > 0;) {
      if (open[k] != TagName(tag)) continue;
      std::copy(open + k + 1, open + depth, open + k);
      --depth;
      break;
    }
  }
  while (depth-- > 0) {
    if (!ClosedLater(to, cut, open[depth])) continue;
    out.append("</");
    out.append(open[depth]);
    out.append(">");
  }

  // The rest of the old text, tags dropped.
  const size_t oldTotal = VisibleLength(from);
  size_t keep = 0;
  if (oldTotal > total) {
    keep = total == 0
               ? oldTotal - static_cast<size_t>(std::lround(p * static_cast<float>(oldTotal)))
               : oldTotal - oldTotal * shown / total;
  } else {
    keep = shown < oldTotal ? oldTotal - shown : 0;
  }
  size_t index = 0;
  for (size_t k = 0; k < from.size() && keep > 0;) {
    if (size_t tag = TagLength(from, k)) {
      k += tag;
      continue;
    }
    const size_t len = CodePointLength(from, k);
    if (index >= shown) {
      out.append(from.substr(k, len));
      --keep;
    }
    k += len;
    ++index;
  }
}

}  // namespace eng
