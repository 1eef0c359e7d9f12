// The text tween's rule for what a text shows part-way through writing a new string out over
// an old one, kept apart from the service so the rule can be tested on its own.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// At progress p (0..1), with L = the visible length of `to` (UTF-8 code points outside the
// markup tags of RichText):
// - n = round(p * L) characters of `to` are shown, with every tag before them copied whole,
//   the closing tags right after them, and a closing tag for each tag still open whose close
//   comes later in `to` (so a half-written "<b>" never bolds the old text);
// - then the old text without its tags, from character n on, shrinking in step when the old
//   text is longer, so both run out together: of an old text of K > L characters,
//   K - floor(K * n / L) are kept (K - round(p * K) when L is 0).
// "abcdef" -> "XYZ": p 0 "abcdef", p 0.5 "XYcd", p 1 "XYZ"; "ab" -> "WXYZ": p 0.5 "WX".
// At p >= 1 the result is exactly `to`. Writes into `out` (cleared first), reusing its storage.
void RevealText(std::string_view from, std::string_view to, float progress, std::string& out);

// Code points outside tags, as RichText::VisibleLength.
size_t VisibleLength(std::string_view text);

}  // namespace eng
