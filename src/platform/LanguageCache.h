// The string tables as bytes and back, for the parsed-content cache: tables that read and
// checked well are kept in this form so a later start skips the JSON of data/locale. Decoding
// checks what the reader checks across tables, so a damaged cache is refused, never followed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Localization.h"

namespace eng {

class LanguageCache {
 public:
  static std::string Encode(const std::vector<LanguageTable>& tables);
  // The tables the bytes hold, or nullopt when they are not a whole, sound encoding: English
  // first, and every other table translating exactly its texts with the same {places}.
  static std::optional<std::vector<LanguageTable>> Decode(std::string_view bytes);
};

}  // namespace eng
