/*
 * Keeps the installed language tables and the one in use in a single shared State, and turns
 * English text into what the player reads. Install comes first, since without a current table
 * texts pass through unchanged. Use points at another table and raises the generation. Format
 * sends the pattern and then each value through Resolve, which tries the table, then the number
 * form, then the text itself. The pseudo-locale is an extra table built from the English table's
 * keys when first looked up.
 */
#include "platform/Localization.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/Log.h"

namespace eng {
namespace {

struct State {
  std::vector<LanguageTable> tables;
  LanguageTable pseudo;  // made from English when first asked for: few runs ever speak it
  bool pseudoMade = false;
  std::vector<std::string> codes;
  // Points into tables or at pseudo, so whoever replaces those must set it again. Null means no
  // table: Resolve and Number then hand the text back as it came.
  const LanguageTable* current = nullptr;
  std::string currentCode = std::string(Localization::kSource);
  uint32_t generation = 0;
};

State& S() {
  static State s;
  return s;
}

void MakePseudo(State& s) {
  s.pseudo =
      LanguageTable{std::string(Localization::kPseudo), Localization::Pseudo("Pseudo"), {}, {}};
  // Only the English table is read: its keys are the texts to accent, its values are not used, and
  // numbers keep the English form.
  for (const LanguageTable& t : s.tables) {
    if (t.code != Localization::kSource) continue;
    s.pseudo.numbers = t.numbers;
    for (const auto& [english, unused] : t.strings)
      s.pseudo.strings.emplace(english, Localization::Pseudo(english));
  }
  s.pseudoMade = true;
}

// The pointer leads into State and holds until the next Install. Codes are compared exactly, so
// "pt-br" does not find "pt-BR"; the loose comparison is left to Match. Asking for the
// pseudo-locale builds it, even when the question comes from Knows or NameOf.
const LanguageTable* Find(std::string_view code) {
  State& s = S();
  if (code == Localization::kPseudo) {
    if (!s.pseudoMade) MakePseudo(s);
    return &s.pseudo;
  }
  for (const LanguageTable& t : s.tables)
    if (t.code == code) return &t;
  return nullptr;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values, which a plain char may hold for bytes above 0x7f,
  // hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "pt_BR.UTF-8@euro" -> "pt-br"; "C" and "POSIX" say nothing about a language.
std::string Normalise(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  std::string out = Lower(locale);
  std::replace(out.begin(), out.end(), '_', '-');
  if (out == "c" || out == "posix") out.clear();
  return out;
}

// "pt-br" gives "pt"; a code without a dash comes back whole, as npos for a length means the rest.
std::string_view LanguagePart(std::string_view code) {
  return code.substr(0, code.find('-'));
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The accented stand-ins of the pseudo-locale, for a to z and A to Z (UTF-8).
constexpr const char* kLower[26] = {"á", "ƀ", "ç", "ð", "é", "ƒ", "ĝ", "ĥ", "î",
                                    "ĵ", "ķ", "ļ", "ɱ", "ñ", "ö", "þ", "ǫ", "ŕ",
                                    "š", "ţ", "û", "ṽ", "ŵ", "ẋ", "ý", "ž"};
constexpr const char* kUpper[26] = {"Å", "Ɓ", "Ç", "Ð", "É", "Ƒ", "Ĝ", "Ĥ", "Î",
                                    "Ĵ", "Ķ", "Ļ", "Ṁ", "Ñ", "Ö", "Þ", "Ǫ", "Ŕ",
                                    "Š", "Ţ", "Û", "Ṽ", "Ŵ", "Ẋ", "Ý", "Ž"};
// Extra characters for each visible one, rounded up over the whole text: 6 visible characters give
// ceil(2.4) = 3.
constexpr double kPseudoGrowth = 0.4;

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Where the markup that the pseudo-locale copies as it stands ends: a {place} or a rich-text
// tag ("<color=#fff>", "</b>") starting at i; i itself when there is none.
size_t MarkupEnd(std::string_view s, size_t i) {
  const char open = s[i];
  if (open != '{' && open != '<') return i;
  const size_t close = s.find(open == '{' ? '}' : '>', i + 1);
  if (close == std::string_view::npos) return i;
  // A space or a second opener before the close means ordinary text, so "3 < 5 > 2" is not taken
  // for a tag.
  for (size_t k = i + 1; k < close; ++k)
    if (s[k] == ' ' || s[k] == '{' || s[k] == '<') return i;
  return close + 1;
}

}  // namespace

void Localization::Install(std::vector<LanguageTable> tables) {
  State& s = S();
  s.tables = std::move(tables);
  s.codes.clear();
  for (const LanguageTable& t : s.tables) s.codes.push_back(t.code);
  // The old pseudo texts came from the tables just replaced, so they are dropped and made again
  // when next asked for.
  s.pseudo = {};
  s.pseudoMade = false;
  // Must follow the move: the former pointer led into the tables that are now gone.
  s.current = Find(kSource);
  s.currentCode = std::string(kSource);
  // Raised even if English was already in use, because the strings behind it may have changed.
  ++s.generation;
}

bool Localization::Use(std::string_view code) {
  const LanguageTable* t = Find(code);
  if (!t) {
    Log::Warning("Localization: no language '" + std::string(code) + "'; staying with '" +
                 Current() + "'");
    return false;
  }
  State& s = S();
  // Choosing the language already in use leaves the generation alone, so no text has to look
  // itself up again.
  if (s.current == t) return true;
  s.current = t;
  s.currentCode = t->code;
  ++s.generation;
  Log::Info("Localization: language " + s.currentCode);
  return true;
}

bool Localization::Knows(std::string_view code) {
  return Find(code) != nullptr;
}

const std::string& Localization::Current() {
  return S().currentCode;
}

const std::vector<std::string>& Localization::Codes() {
  return S().codes;
}

const std::string& Localization::NameOf(std::string_view code) {
  if (const LanguageTable* t = Find(code)) return t->name;
  // Gives the returned reference something that outlives the call. The next unknown code
  // overwrites it, so a caller who wants to keep the name copies it.
  static std::string unknown;
  unknown = std::string(code);
  return unknown;
}

uint32_t Localization::Generation() {
  return S().generation;
}

std::string Localization::Match(std::span<const std::string> preferred) {
  const std::vector<std::string>& codes = Codes();
  // Each preference gets both passes before the next is tried: with en and pt-BR installed,
  // "pt_PT" then "en" gives pt-BR, not en.
  for (const std::string& p : preferred) {
    const std::string want = Normalise(p);
    if (want.empty()) continue;
    for (const std::string& c : codes)
      if (Lower(c) == want) return c;
    // The same language from another country: the first table of that language.
    for (const std::string& c : codes)
      if (Lower(LanguagePart(c)) == LanguagePart(want)) return c;
  }
  return std::string(kSource);
}

// Wants an optional minus, at least one digit and, if there is a point, at least one digit after
// it. "007" and "-2.5" pass; "", "-", ".5", "5.", "+5" and "1e3" do not.
bool Localization::IsPlainNumber(std::string_view t) {
  size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
  const size_t digits = i;
  while (i < t.size() && IsDigit(t[i])) ++i;
  if (i == digits) return false;
  if (i == t.size()) return true;
  if (t[i] != '.' || i + 1 == t.size()) return false;
  for (++i; i < t.size(); ++i)
    if (!IsDigit(t[i])) return false;
  return true;
}

std::string Localization::Number(std::string_view plain, const NumberForm& form) {
  if (!IsPlainNumber(plain)) return std::string(plain);
  std::string out;
  size_t i = 0;
  if (plain[0] == '-') out += plain[i++];
  // Without a point, find gives npos, which min turns into the end of the text.
  const size_t point = std::min(plain.find('.'), plain.size());
  // The minus is already passed, so "-1500" counts as four digits against groupFrom.
  const size_t digits = point - i;
  const bool grouped = !form.group.empty() && static_cast<int>(digits) >= form.groupFrom;
  for (; i < point; ++i) {
    out += plain[i];
    // A separator goes in while the digits left are a multiple of three: "1234567" breaks after 1
    // (six left) and after 4 (three left), but not after 7 (none left).
    const size_t left = point - i - 1;
    if (grouped && left > 0 && left % 3 == 0) out += form.group;
  }
  if (point < plain.size()) {
    out += form.decimal;
    out.append(plain.substr(point + 1));
  }
  return out;
}

std::string Localization::Number(std::string_view plain) {
  const LanguageTable* t = S().current;
  return t ? Number(plain, t->numbers) : std::string(plain);
}

void Localization::Resolve(std::string_view text, std::string& out) {
  const LanguageTable* t = S().current;
  if (t) {
    // The table is asked before the number test, so a language can have its own text for something
    // like "100".
    if (auto it = t->strings.find(text); it != t->strings.end()) {
      out.assign(it->second);
      return;
    }
    if (IsPlainNumber(text)) {
      out = Number(text, t->numbers);
      return;
    }
  }
  out.assign(text.data(), text.size());
}

std::string Localization::Display(std::string_view text) {
  std::string out;
  Resolve(text, out);
  return out;
}

void Localization::Format(std::string_view pattern, std::span<const TextArg> args,
                          std::string& out) {
  std::string translated;
  // Translated before filling, because the table knows the pattern only with its places unfilled,
  // and the translation may put them in another order.
  Resolve(pattern, translated);
  out.clear();
  std::string value;
  for (size_t i = 0; i < translated.size();) {
    const char c = translated[i];
    // A brace that is never closed is copied like any other character.
    const size_t close = c == '{' ? translated.find('}', i) : std::string::npos;
    if (close == std::string::npos) {
      out += c;
      ++i;
      continue;
    }
    const std::string_view name = std::string_view(translated).substr(i + 1, close - i - 1);
    const auto arg =
        std::find_if(args.begin(), args.end(), [&](const TextArg& a) { return a.name == name; });
    if (arg == args.end()) {
      out.append(translated, i, close + 1 - i);
    } else {
      // The resolved value is appended and not scanned again, so braces inside a value are not
      // filled as places.
      Resolve(arg->value, value);
      out += value;
    }
    i = close + 1;
  }
}

std::string Localization::Format(std::string_view pattern, std::span<const TextArg> args) {
  std::string out;
  Format(pattern, args, out);
  return out;
}

// The views point into the pattern's own buffer and last no longer than it does. A name used twice
// is listed twice.
std::vector<std::string_view> Localization::Places(std::string_view pattern) {
  std::vector<std::string_view> out;
  for (size_t i = pattern.find('{'); i != std::string_view::npos; i = pattern.find('{', i + 1)) {
    const size_t close = pattern.find('}', i);
    if (close == std::string_view::npos) break;
    out.push_back(pattern.substr(i + 1, close - i - 1));
  }
  return out;
}

std::string Localization::Pseudo(std::string_view english) {
  // Visible characters (each UTF-8 sequence one), outside markup, decide the length to add;
  // it goes at the ends of words in proportion to their letters, so the text still wraps.
  size_t visible = 0, letters = 0;
  for (size_t i = 0; i < english.size();) {
    if (const size_t end = MarkupEnd(english, i); end != i) {
      i = end;
      continue;
    }
    const auto byte = static_cast<unsigned char>(english[i]);
    // UTF-8 continuation bytes (10xxxxxx) are passed over, so a two-byte "é" adds one.
    if (byte != '\n' && (byte & 0xC0) != 0x80) ++visible;
    if (IsLetter(english[i])) ++letters;
    ++i;
  }
  const auto pad = static_cast<size_t>(std::ceil(kPseudoGrowth * static_cast<double>(visible)));
  std::string out = "[";
  // "Go now" has 6 visible characters and 5 letters, so pad is 3. After "Go" ceil(3 * 2 / 5) = 2
  // are due, after "now" all 3, which gives "[Ĝöéé ñöŵé]".
  size_t seenLetters = 0, given = 0;
  for (size_t i = 0; i < english.size();) {
    if (const size_t end = MarkupEnd(english, i); end != i) {
      out.append(english.substr(i, end - i));
      i = end;
      continue;
    }
    const char c = english[i];
    if (!IsLetter(c)) {
      out += c;
      ++i;
      continue;
    }
    const bool upper = c <= 'Z';
    out += upper ? kUpper[c - 'A'] : kLower[c - 'a'];
    ++seenLetters;
    ++i;
    if (i < english.size() && IsLetter(english[i])) continue;
    // The end of a word: its share of the padding, in the case of its last letter.
    const auto due = static_cast<size_t>(
        std::ceil(static_cast<double>(pad * seenLetters) / static_cast<double>(letters)));
    for (; given < due; ++given) out += upper ? "É" : "é";
  }
  // The last word's share brings given up to pad, so tildes appear only in a text without letters:
  // "100" becomes "[100~~]".
  for (; given < pad; ++given) out += "~";
  out += "]";
  return out;
}

}  // namespace eng
