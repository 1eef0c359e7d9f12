// The string tables of data/locale, one file per language ("de.json"), read and checked at
// start: English lists every text the game shows, and every other table translates each of
// them with the same {places}, so no language ever shows a text in English by mistake.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/Localization.h"
#include "platform/content/ContentReader.h"
#include "platform/files/ContentCache.h"

class LocaleTableReader {
 public:
  using Tables = std::vector<eng::LanguageTable>;

  // One table of a parsed document; `english` is null when reading English itself.
  static eng::LanguageTable Read(std::string_view code, const nlohmann::json& doc,
                                 const eng::LanguageTable* english, eng::ContentReader& reader);
  static eng::ContentResult<eng::LanguageTable> Parse(std::string_view code, std::string_view json,
                                                      const eng::LanguageTable* english,
                                                      std::string_view source);
  // Every table of the folder: English first, then the others in the order of their codes;
  // empty after any error. With a `cache`, the tables come from it while the files match, and
  // are kept in it (for its Commit) when they were read.
  static eng::ContentResult<Tables> Load(const std::filesystem::path& dir,
                                         eng::ContentCache* cache = nullptr);
};
