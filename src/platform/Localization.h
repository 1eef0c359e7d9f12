// The string tables of the languages the game speaks and the one in use: every text a player
// reads is looked up here by its English form, and patterns with named places ("LEVEL {level}")
// are filled in the language's own order, with numbers in its own form (1.500,5 in German).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

// How a language writes numbers: the decimal mark, the thousands separator (empty: none) and
// the fewest digits before the decimal mark at which groups start (Spanish writes 1500 but
// 15.000).
struct NumberForm {
  std::string decimal = ".";
  std::string group;
  int groupFrom = 4;
};

struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using StringTable = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

struct LanguageTable {
  std::string code;  // "en", "pt-BR"
  std::string name;  // as the language names itself: "Deutsch"
  NumberForm numbers;
  StringTable strings;  // English text -> this language's (empty for English itself)
};

// A named place of a pattern and what goes there. A value that is a table's text is
// translated, a plain number ("1500", "-2.5") is written in the language's form, and anything
// else (a player's name) stands as it is.
struct TextArg {
  std::string_view name;
  std::string value;
};

class Localization {
 public:
  static constexpr std::string_view kSource = "en";
  // Every English text bracketed and 40 % longer, for finding texts that are not in the table
  // and boxes that are too small.
  static constexpr std::string_view kPseudo = "pseudo";

  // Replaces the tables; English (kSource) must be among them. Goes back to English.
  static void Install(std::vector<LanguageTable> tables);
  // Switches the language; an unknown code is a warning and changes nothing. Every text shown
  // takes the new language the next time it is read.
  static bool Use(std::string_view code);
  static bool Knows(std::string_view code);
  static const std::string& Current();
  // Installed languages in table order, English first; the pseudo-locale is not among them.
  static const std::vector<std::string>& Codes();
  // The language's own name ("Русский"); the code itself for an unknown one.
  static const std::string& NameOf(std::string_view code);
  // Moves on at every change of language, so a text knows to look itself up again.
  static uint32_t Generation();

  // The best installed language for the device's preferred locales, most preferred first, in
  // any of the usual forms ("pt_BR", "pt-BR", "de_DE.UTF-8", "fr"): an exact match first, then
  // the same language in another country (pt_PT takes pt-BR). English when none is installed.
  static std::string Match(std::span<const std::string> preferred);

  // What a text shows in the current language: its translation, a plain number in the
  // language's form, or the text itself when it is neither.
  static void Resolve(std::string_view text, std::string& out);
  static std::string Display(std::string_view text);
  // A pattern (an English text with {name} places) translated and filled; a place without a
  // value is left as written.
  static void Format(std::string_view pattern, std::span<const TextArg> args, std::string& out);
  static std::string Format(std::string_view pattern, std::span<const TextArg> args);
  // "1500.25" in the current language's form; anything that is not a plain number unchanged.
  static std::string Number(std::string_view plain);
  static std::string Number(std::string_view plain, const NumberForm& form);
  static bool IsPlainNumber(std::string_view text);

  // The pseudo-locale's form of an English text: letters accented, words lengthened so the
  // whole is 40 % longer, the lot in brackets; {places}, rich-text tags and line breaks kept.
  static std::string Pseudo(std::string_view english);
  // The {name} places of a pattern, in order.
  static std::vector<std::string_view> Places(std::string_view pattern);
};

}  // namespace eng
