// A quick reader of plain, valid JSON into the library's document: the content's files read
// four to five times faster than through the library's own parser, which stays the judge of
// everything else. It builds exactly what the full parse builds (the same value kinds, the last
// of a repeated key) and gives up, leaving the file to the full parser and its error messages,
// at anything it is not sure of.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

class QuickJson {
 public:
  // The document, or nullopt when `text` is not valid JSON or holds what only the full parser
  // reads (a byte order mark, a number beyond a double, nesting deeper than kMaxDepth).
  static std::optional<nlohmann::json> Parse(std::string_view text);

  static constexpr int kMaxDepth = 256;
};

}  // namespace eng
