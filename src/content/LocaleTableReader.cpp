/*
 * Loads the string tables of a folder, from the cache when it matches the files' bytes and by
 * parsing them otherwise. English is parsed first, because the keys and {places} of the other
 * tables are checked against it; a null `english` makes Read take the document as the English
 * list. Errors from several files are gathered in one result. Any error empties the tables and
 * keeps them out of the cache.
 */
#include "content/LocaleTableReader.h"

#include <algorithm>
#include <iterator>

#include "content/CachedContent.h"
#include "platform/LanguageCache.h"
#include "platform/Log.h"
#include "platform/content/ContentObject.h"
#include "platform/files/Files.h"

namespace {

using nlohmann::json;
using Pointer = json::json_pointer;

// Accepts "de" and "pt-BR" but not "DE", "pt-br" or "pt_BR". The length test comes first, so the
// indexing below stays within the text.
bool IsCode(std::string_view code) {
  auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  if (code.size() != 2 && code.size() != 5) return false;
  if (!lower(code[0]) || !lower(code[1])) return false;
  return code.size() == 2 || (code[2] == '-' && upper(code[3]) && upper(code[4]));
}

// Sorted so that two texts can be compared whatever order their places stand in. The views must
// not be used after `text` is gone.
std::vector<std::string_view> SortedPlaces(std::string_view text) {
  auto places = eng::Localization::Places(text);
  std::sort(places.begin(), places.end());
  return places;
}

void ReadNumbers(eng::ContentObject& root, eng::NumberForm& form) {
  auto numbers = root.Object("numbers", eng::Need::Required,
                             "must be an object with decimal, group and groupFrom");
  // Without the object the form keeps its default values.
  if (!numbers) return;
  numbers.Text("decimal", form.decimal);
  numbers.Text("group", form.group, eng::Need::Required, true);
  numbers.Integer("groupFrom", form.groupFrom, {2, 9});
}

// The English file is a plain list, so each text is stored as both key and value, giving the table
// the same shape as a translation.
void ReadEnglish(eng::ContentReader& r, const json* strings, eng::LanguageTable& t) {
  const json* list = r.Array(strings, Pointer("/strings"), "texts");
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i) {
    const Pointer at = Pointer("/strings") / i;
    std::string text;
    if (!r.Text(&(*list)[i], at, text)) continue;
    // emplace leaves an existing entry alone and returns false in `second`, which is how a
    // repeated text is noticed.
    if (!t.strings.emplace(text, text).second) r.Problem(at, "\"" + text + "\" is listed twice");
  }
}

void ReadTranslations(eng::ContentReader& r, const json* strings, const eng::LanguageTable& english,
                      eng::LanguageTable& t) {
  const Pointer at("/strings");
  if (!strings || !strings->is_object()) {
    r.Problem(at, "must be an object of English text to translation");
    return;
  }
  for (const auto& [key, value] : strings->items()) {
    const Pointer here = at / key;
    // Catches translations whose English text was changed or removed: the old key no longer
    // matches.
    if (!english.strings.contains(key)) {
      r.Problem(here, "not a text of the English table");
      continue;
    }
    std::string text;
    if (!r.Text(&value, here, text)) continue;
    // A translation may reorder the places: "{total}: {count}" fits "{count} of {total}", but
    // dropping or renaming one of them is reported.
    if (SortedPlaces(text) != SortedPlaces(key)) {
      r.Problem(here, "must have the same {places} as the English text");
      continue;
    }
    t.strings.emplace(key, std::move(text));
  }
  // A text in the English table only would show in English: every one must be there.
  std::vector<std::string> missing;
  // Looks in the file's object, not in t.strings, so a translation refused above is not reported
  // as missing too.
  for (const auto& [key, unused] : english.strings)
    if (!strings->contains(key)) missing.push_back(key);
  // Sorting makes the order of these problems independent of how the English table stores its
  // texts.
  std::sort(missing.begin(), missing.end());
  for (const std::string& key : missing) r.Problem(at, "no translation of \"" + key + "\"");
}

}  // namespace

eng::LanguageTable LocaleTableReader::Read(std::string_view code, const json& doc,
                                           const eng::LanguageTable* english,
                                           eng::ContentReader& r) {
  eng::LanguageTable t;
  // The code comes from the caller, which Load takes from the file name; the document only gives
  // the language's name.
  t.code = std::string(code);
  eng::ContentObject root(r, doc, Pointer(),
                          "must be an object with language, numbers and strings");
  if (!root) return t;
  root.Text("language", t.name);
  ReadNumbers(root, t.numbers);
  const json* strings = root.Find("strings");
  if (!strings)
    r.Problem(Pointer("/strings"), "missing");
  else if (english)
    ReadTranslations(r, strings, *english, t);
  else
    ReadEnglish(r, strings, t);
  return t;
}

eng::ContentResult<eng::LanguageTable> LocaleTableReader::Parse(std::string_view code,
                                                                std::string_view text,
                                                                const eng::LanguageTable* english,
                                                                std::string_view source) {
  return eng::ContentReader::ParseTable(text, source, [&](const json& doc, eng::ContentReader& r) {
    return Read(code, doc, english, r);
  });
}

eng::ContentResult<LocaleTableReader::Tables> LocaleTableReader::Load(
    const std::filesystem::path& dir, eng::ContentCache* cache) {
  eng::ContentResult<Tables> result;
  const std::string source(eng::Localization::kSource);
  std::vector<std::string> codes;
  for (const std::string& name : eng::Files::List(dir, ".json")) {
    const std::string code = std::filesystem::path(name).stem().string();
    // A badly named file is reported and skipped, while the others are still read so that their
    // errors show in the same run.
    if (!IsCode(code))
      result.errors.push_back({(dir / name).string(), "",
                               "the file name must be a language code, as de.json or pt-BR.json"});
    else if (code != source)
      codes.push_back(code);
  }
  std::sort(codes.begin(), codes.end());
  // The loop above left the source language out, so adding it after the sort puts it first without
  // a repeat: de, fr, pt-BR become source, de, fr, pt-BR.
  codes.insert(codes.begin(), source);
  if (!eng::Files::Exists(dir / (source + ".json"))) {
    result.errors.push_back({(dir / (source + ".json")).string(), "",
                             "missing: the English table lists every text the game shows"});
    return result;
  }
  // Each file is read once: its bytes make the cache's fingerprint and, when the cache does not
  // match them, are what gets parsed.
  std::vector<std::optional<std::string>> texts;
  eng::ContentCache::Fingerprint fingerprint;
  bool allRead = true;
  // The code goes into the fingerprint with the bytes, so renaming a file changes it too. The
  // fixed order of codes keeps it independent of the folder's listing order.
  for (const std::string& code : codes) {
    // An unreadable file still adds an empty optional, which keeps texts[i] in step with codes[i].
    texts.push_back(eng::Files::ReadAll(dir / (code + ".json")));
    if (texts.back())
      fingerprint.Add(code, *texts.back());
    else
      allRead = false;
  }
  // The errors so far must be ruled out as well: a badly named file is not in the fingerprint, so
  // a matching cache would hide its error.
  if (cache && allRead && result.ok()) {
    if (auto tables = ServeCachedContent(*cache, fingerprint.value(), eng::LanguageCache::Decode,
                                         "does not hold whole, matching string tables",
                                         "the string tables")) {
      result.value = std::move(*tables);
      return result;
    }
  }
  for (size_t i = 0; i < codes.size(); ++i) {
    const std::string file = (dir / (codes[i] + ".json")).string();
    // Taken anew in each round because push_back may move the tables to new memory, leaving an
    // earlier pointer dangling.
    const eng::LanguageTable* english = result.value.empty() ? nullptr : &result.value.front();
    if (!english && i > 0) break;
    if (!texts[i]) {
      result.errors.push_back({file, "", "cannot be read"});
      // An unreadable English file ends the loop, while an unreadable translation only skips to
      // the next language.
      if (!english) break;
      continue;
    }
    auto table = Parse(codes[i], *texts[i], english, file);
    const bool ok = table.ok();
    result.errors.insert(result.errors.end(), std::make_move_iterator(table.errors.begin()),
                         std::make_move_iterator(table.errors.end()));
    // Without a sound English table there is nothing to check the others by.
    if (!ok && !english) break;
    // A faulty translation is left out, but the loop goes on to check the remaining languages.
    if (ok) result.value.push_back(std::move(table.value));
  }
  // One faulty language empties the whole result, so a caller never gets a partial set of tables.
  if (!result.ok()) {
    result.value.clear();
  } else if (cache) {
    // Only tables that read without a problem are kept: a start from the cache must meet
    // exactly what reading the files would have given.
    cache->Keep(fingerprint.value(), eng::LanguageCache::Encode(result.value));
  }
  return result;
}
