// The string tables' service on small made-up tables: number forms, patterns whose places each
// language orders, the choice among the device's preferred locales, the pseudo-locale, and a
// text component that follows a change of language.
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"

namespace {

using eng::LanguageTable;
using eng::Localization;
using eng::NumberForm;

// Checks the static Localization service against four tables that the fixture installs before each
// test and removes after it. English is in use at the start; a test switches with Use and then
// reads through Format, Display or a Text component, while Number and Match are given their form
// or locale list directly. Because the service is shared by the whole process, the language and
// tables belong to no single object, and each test begins from a fresh install.
LanguageTable Table(std::string code, NumberForm numbers,
                    std::vector<std::pair<std::string, std::string>> strings) {
  LanguageTable t{std::move(code), "", std::move(numbers), {}};
  for (auto& [from, to] : strings) t.strings.emplace(from, to);
  return t;
}

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<LanguageTable> tables;
    // The number form is the decimal mark, the group separator and the fewest whole digits that
    // get grouped. English has an empty separator, so its digits are never split.
    tables.push_back(Table("en", {".", "", 4},
                           {{"PLAY", "PLAY"},
                            {"Level {level} of {count}", "Level {level} of {count}"},
                            {"hydra", "hydra"}}));
    // The German pattern puts count before level, so filling places by position instead of by name
    // would show.
    tables.push_back(Table("de", {",", ".", 4},
                           {{"PLAY", "SPIELEN"},
                            {"Level {level} of {count}", "{count} Level, dies ist {level}"},
                            {"hydra", "Hydra"}}));
    // The last two tables hold no strings; they are there as targets for locale matching.
    tables.push_back(Table("pt-BR", {",", ".", 4}, {}));
    tables.push_back(Table("es", {",", ".", 5}, {}));
    Localization::Install(std::move(tables));
  }
  void TearDown() override { Localization::Install({}); }
};

TEST_F(LocalizationTest, NumbersInEachLanguagesForm) {
  struct Case {
    const char* plain;
    NumberForm form;
    const char* shown;
  };
  // Whole digits are grouped in threes from the right once there are enough of them: 1500 becomes
  // 1.500 with a minimum of 4 but stays 1500 with 5. The French separator takes several bytes in
  // UTF-8, so it must be handled as a string, not a char.
  const NumberForm english{".", "", 4}, german{",", ".", 4}, spanish{",", ".", 5},
      french{",", "\u202f", 4};
  // Text that is not a plain number comes back untouched: a leading zero, a second point, a
  // letter, a lone minus, a trailing point or nothing at all.
  const Case cases[] = {
      {"1500", english, "1500"},
      {"1500", german, "1.500"},
      {"12.5", german, "12,5"},
      {"-1234567.25", german, "-1.234.567,25"},
      {"1500", spanish, "1500"},
      {"15000", spanish, "15.000"},
      {"1000000", french, "1\u202f000\u202f000"},
      {"01", german, "01"},
      {"999", german, "999"},
      {"1.5.2", german, "1.5.2"},
      {"12a", german, "12a"},
      {"-", german, "-"},
      {"5.", german, "5."},
      {"", german, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Localization::Number(c.plain, c.form), c.shown) << c.plain;
}

TEST_F(LocalizationTest, PatternsTakeTheLanguagesOrderAndTranslateTheirValues) {
  // The values are themselves localized: in German hydra becomes Hydra and 1500 becomes 1.500
  // before they fill their places.
  const eng::TextArg args[] = {{"level", "hydra"}, {"count", "1500"}};
  EXPECT_EQ(Localization::Format("Level {level} of {count}", args), "Level hydra of 1500");
  Localization::Use("de");
  EXPECT_EQ(Localization::Format("Level {level} of {count}", args), "1.500 Level, dies ist Hydra");
  // A place without a value stays as written; a text outside the table stands as it is.
  const eng::TextArg one[] = {{"level", "7"}};
  EXPECT_EQ(Localization::Format("Level {level} of {count}", one), "{count} Level, dies ist 7");
  EXPECT_EQ(Localization::Display("Not in the table"), "Not in the table");
}

TEST_F(LocalizationTest, PreferredLocalesFallBackToTheLanguageThenToEnglish) {
  struct Case {
    std::vector<std::string> preferred;
    const char* chosen;
  };
  // Entries are tried in order, ignoring case, an underscore for a hyphen, and any encoding
  // suffix. An earlier entry wins even when just its language fits: de-AT picks de ahead of en_US.
  // Names without a usable language, such as POSIX, are passed over.
  const Case cases[] = {
      {{"de_DE"}, "de"},
      {{"de-AT", "en_US"}, "de"},
      {{"pt_BR.UTF-8"}, "pt-BR"},
      {{"pt_PT"}, "pt-BR"},  // the one Portuguese there is
      {{"ES"}, "es"},
      {{"zh_CN", "ja", "es_MX"}, "es"},
      {{"C.UTF-8"}, "en"},
      {{"POSIX", "de"}, "de"},
      {{"zh_CN"}, "en"},
      {{}, "en"},
      {{"", "@euro"}, "en"},
  };
  for (const Case& c : cases) {
    std::string list;
    for (const auto& p : c.preferred) list += p + " ";
    EXPECT_EQ(Localization::Match(c.preferred), c.chosen) << list;
  }
}

TEST_F(LocalizationTest, UnknownLanguageChangesNothing) {
  // Starts from German so that an unchanged language can be told from a fall back to English.
  Localization::Use("de");
  eng::LogCapture log;
  EXPECT_FALSE(Localization::Use("xx"));
  EXPECT_EQ(Localization::Current(), "de");
  EXPECT_TRUE(log.Contains("no language 'xx'"));
}

TEST_F(LocalizationTest, PseudoBracketsLengthensAndKeepsMarkup) {
  struct Case {
    const char* english;
    const char* kept;  // must appear unchanged
  };
  // An empty kept string is found in any text, so those rows test only the brackets, letters and
  // length.
  const Case cases[] = {{"PLAY", ""},
                        {"Level {level} of {count}", "{level}"},
                        {"<color=#ff0000>Red</color> text", "<color=#ff0000>"},
                        {"Two\nlines", "\n"},
                        {"A", ""}};
  for (const Case& c : cases) {
    const std::string p = Localization::Pseudo(c.english);
    const std::string english = c.english;
    EXPECT_EQ(p.front(), '[') << p;
    EXPECT_EQ(p.back(), ']') << p;
    EXPECT_NE(p.find(c.kept), std::string::npos) << p;
    // No plain letter of the English is left, outside the markup.
    std::string bare = p;
    for (const std::string_view markup : {"{level}", "{count}", "<color=#ff0000>", "</color>"})
      for (size_t at; (at = bare.find(markup)) != std::string::npos;) bare.erase(at, markup.size());
    // Accented letters are multi-byte in UTF-8, with every byte above the ASCII range, so they
    // pass this test.
    for (char ch : bare) EXPECT_FALSE((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) << p;
    // 40 % more characters than the English shows, brackets aside.
    auto visible = [](std::string_view s) {
      size_t n = 0;
      for (size_t i = 0; i < s.size(); ++i) {
        // Jumps to the closing mark, which the loop's increment then steps over; each opening mark
        // must have its closing one. Other characters count once, at their first UTF-8 byte, and
        // line breaks not at all.
        if (s[i] == '{' || s[i] == '<')
          i = s.find(s[i] == '{' ? '}' : '>', i);
        else if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && s[i] != '\n')
          ++n;
      }
      return n;
    };
    // PLAY shows 4 characters, and 4 x 1.4 = 5.6 rounds up to 6. The tiny subtraction stops
    // rounding noise from lifting an exact product, such as 10 x 1.4 = 14, to 15.
    EXPECT_GE(visible(p) - 2, static_cast<size_t>(std::ceil(visible(english) * 1.4 - 1e-9))) << p;
  }
  // The pseudo-locale is chosen by name like a language, though the fixture installs no table for
  // it.
  Localization::Use("pseudo");
  EXPECT_EQ(Localization::Display("PLAY"), Localization::Pseudo("PLAY"));
  EXPECT_EQ(Localization::Display("Not in the table"), "Not in the table");
}

TEST_F(LocalizationTest, TextShowsTheLanguageInUseAndFollowsAChange) {
  eng::Text text;
  text.SetText("PLAY");
  eng::Text pattern;
  pattern.SetText("Level {level} of {count}", {{"level", "3"}, {"count", "2500"}});
  eng::Text number;
  number.SetText("2500.5");
  eng::Text shown;
  shown.SetShown("PLA");
  EXPECT_EQ(text.text(), "PLAY");
  EXPECT_EQ(pattern.text(), "Level 3 of 2500");
  // A changed version tells a reader that the shown text differs; source() keeps the untranslated
  // key throughout.
  const uint32_t before = text.version();
  Localization::Use("de");
  EXPECT_EQ(text.text(), "SPIELEN");
  EXPECT_NE(text.version(), before);
  EXPECT_EQ(text.source(), "PLAY");
  EXPECT_EQ(pattern.text(), "2.500 Level, dies ist 3");
  EXPECT_EQ(number.text(), "2.500,5");
  EXPECT_EQ(shown.text(), "PLA");  // already in the language it was written in
  // Setting the same text again in the same language is no change.
  const uint32_t now = text.version();
  text.SetText("PLAY");
  EXPECT_EQ(text.version(), now);
}

}  // namespace
