#include "platform/LanguageCache.h"

#include <algorithm>
#include <cstdint>

#include "platform/CacheReader.h"
#include "platform/CacheWriter.h"

namespace eng {
namespace {

// Bumped whenever the layout below changes: an older cache then reads as damaged and is made
// again.
constexpr uint32_t kFormat = 1;

std::vector<std::string_view> SortedPlaces(std::string_view text) {
  auto places = Localization::Places(text);
  std::sort(places.begin(), places.end());
  return places;
}

// What the reader makes sure of across the files: English first and whole, every other table
// translating each English text and nothing else, with the same places.
bool Consistent(const std::vector<LanguageTable>& tables) {
  if (tables.empty() || tables.front().code != Localization::kSource) return false;
  const StringTable& english = tables.front().strings;
  for (size_t i = 1; i < tables.size(); ++i) {
    const StringTable& t = tables[i].strings;
    if (tables[i].code == Localization::kSource || t.size() != english.size()) return false;
    for (const auto& [key, text] : t)
      if (!english.contains(key) || SortedPlaces(text) != SortedPlaces(key)) return false;
  }
  return true;
}

}  // namespace

std::string LanguageCache::Encode(const std::vector<LanguageTable>& tables) {
  CacheWriter w;
  w.U32(kFormat);
  w.Size(tables.size());
  for (const LanguageTable& t : tables) {
    w.Text(t.code);
    w.Text(t.name);
    w.Text(t.numbers.decimal);
    w.Text(t.numbers.group);
    w.I32(t.numbers.groupFrom);
    w.Size(t.strings.size());
    for (const auto& [key, text] : t.strings) {
      w.Text(key);
      w.Text(text);
    }
  }
  return w.Take();
}

std::optional<std::vector<LanguageTable>> LanguageCache::Decode(std::string_view bytes) {
  CacheReader r(bytes);
  if (r.U32() != kFormat) return std::nullopt;
  std::vector<LanguageTable> tables;
  // A table is at least four empty texts, a number and a count.
  for (size_t n = r.Count(6 * sizeof(uint32_t)); n > 0 && r.ok(); --n) {
    LanguageTable& t = tables.emplace_back();
    t.code = r.Text();
    t.name = r.Text();
    t.numbers.decimal = r.Text();
    t.numbers.group = r.Text();
    t.numbers.groupFrom = r.I32();
    const size_t strings = r.Count(2 * sizeof(uint32_t));
    t.strings.reserve(strings);
    for (size_t s = 0; s < strings && r.ok(); ++s) {
      std::string key = r.Text();
      std::string text = r.Text();
      if (r.ok() && !t.strings.emplace(std::move(key), std::move(text)).second) return std::nullopt;
    }
  }
  if (!r.done() || !Consistent(tables)) return std::nullopt;
  return tables;
}

}  // namespace eng
