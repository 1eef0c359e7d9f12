// The string tables: the shipped ones read and fill their patterns in each language's order and
// number form, and a table that would show a text in English, or break a pattern, stops the
// start with a line naming the place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/LocaleTableReader.h"
#include "platform/Localization.h"

namespace {

using eng::Localization;
namespace fs = std::filesystem;

// Checks the shipped translations as the game shows them, and the parser's problem lines for
// broken tables. The fixture reads the locale folder, keeps a copy of the tables for direct
// inspection and installs them in Localization. That state is shared by the whole process, so
// TearDown installs an empty set to keep it from the next test. The pattern test picks a language
// with Use before it calls Format, as the result depends on the current language. The parser test
// needs no fixture: it parses a small English table and measures German ones against it.
class ShippedTables : public ::testing::Test {
 protected:
  void SetUp() override {
    auto result = LocaleTableReader::Load(fs::path(ARENA_CONTENT_DIR) / "locale");
    // These failures are not fatal, so a broken folder shows all its problems in one run.
    for (const auto& e : result.errors) ADD_FAILURE() << e.Line();
    // The copy has to come before the next line, which moves the tables out of the result.
    tables_ = result.value;
    Localization::Install(std::move(result.value));
  }
  void TearDown() override { Localization::Install({}); }
  std::vector<eng::LanguageTable> tables_;
};

TEST_F(ShippedTables, EveryLanguageIsThereEnglishFirst) {
  std::vector<std::string> codes;
  for (const auto& t : tables_) codes.push_back(t.code);
  // An exact list, so adding or removing a locale file also means a change here.
  EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "es", "fr", "pt-BR", "ru"}));
}

TEST_F(ShippedTables, PatternsWithValuesInEachLanguage) {
  struct Case {
    const char* code;
    const char* pattern;
    std::vector<std::pair<const char*, const char*>> args;
    const char* shown;
  };
  // The English text is itself the lookup key, so it must match the table's text exactly, line
  // break included.
  const char* alert =
      "Level {level} is above your monster's level {player}.\nYou can play it, but the enemies "
      "hit hard.";
  // An argument can be a text of its own: "the Dragon's claws" is shown in German as "die Klauen
  // des Drachen". The "04" keeps its leading zero. The "{n}" rows bring out the number form alone:
  // 12.5 only changes its decimal mark in Portuguese, French groups with a narrow no-break space
  // and Russian with a no-break space, and English does not group even 1000000000.
  const Case cases[] = {
      {"en",
       alert,
       {{"level", "04"}, {"player", "01"}},
       "Level 04 is above your monster's level 01.\nYou can play it, but the enemies hit hard."},
      {"de",
       alert,
       {{"level", "04"}, {"player", "01"}},
       "Level 04 liegt über dem Level 01 deines Monsters.\nDu kannst es spielen, aber die Gegner "
       "schlagen hart zu."},
      {"ru",
       alert,
       {{"level", "04"}, {"player", "01"}},
       "Уровень 04 выше уровня вашего монстра (01).\nИграть можно, но враги бьют сильно."},
      {"en",
       "Killed by {cause}",
       {{"cause", "the Dragon's claws"}},
       "Killed by the Dragon's claws"},
      {"de",
       "Killed by {cause}",
       {{"cause", "the Dragon's claws"}},
       "Besiegt durch die Klauen des Drachen"},
      {"fr", "Killed by {cause}", {{"cause", "the Hydra's bite"}}, "Tué par la morsure de l'Hydre"},
      {"es", "Killed by {cause}", {{"cause", "a Rex's bite"}}, "Caíste ante el mordisco de un Rex"},
      {"pt-BR",
       "Killed by {cause}",
       {{"cause", "MecVarkaan's laser"}},
       "Causa da morte: laser de MecVarkaan"},
      {"ru",
       "Killed by {cause}",
       {{"cause", "the Cockrich's kick"}},
       "Причина гибели: пинок Кокрича"},
      {"en", "Ad ends in {seconds}", {{"seconds", "5"}}, "Ad ends in 5"},
      {"fr", "Ad ends in {seconds}", {{"seconds", "5"}}, "Fin de la pub dans 5"},
      // Plain numbers in each language's form: grouping from four digits, Spanish from five.
      {"en", "{n}", {{"n", "1000000000"}}, "1000000000"},
      {"de", "{n}", {{"n", "1500"}}, "1.500"},
      {"pt-BR", "{n}", {{"n", "12.5"}}, "12,5"},
      {"es", "{n}", {{"n", "1500"}}, "1500"},
      {"es", "{n}", {{"n", "15000"}}, "15.000"},
      {"fr", "{n}", {{"n", "15000.5"}}, "15\u202f000,5"},
      {"ru", "{n}", {{"n", "2500"}}, "2\u00a0500"},
  };
  for (const Case& c : cases) {
    // Selects the language for the Format call below. It is fatal, as the comparison would
    // otherwise run in the language of the case before.
    ASSERT_TRUE(Localization::Use(c.code)) << c.code;
    std::vector<eng::TextArg> args;
    for (const auto& [name, value] : c.args) args.push_back({name, value});
    EXPECT_EQ(Localization::Format(c.pattern, args), c.shown) << c.code << ": " << c.pattern;
  }
}

// A translation equal to another English text would be translated again wherever a shown text
// is set once more; none is.
TEST_F(ShippedTables, NoTranslationIsAnotherEnglishText) {
  const auto& english = tables_.front().strings;
  for (const auto& t : tables_)
    for (const auto& [key, value] : t.strings)
      if (value != key) {
        // A translation equal to its own key is skipped, since translating it again gives the same
        // text. The danger is a value that is a different key: if "A" became "B" and "B" were also
        // an English text, a second pass would show the translation of "B".
        EXPECT_FALSE(english.contains(value)) << t.code << ": " << key << " -> " << value;
      }
}

TEST(LocaleTableReader, ProblemsNameTheirPlace) {
  // English lists its texts as an array, because each one is both key and shown text. The other
  // languages map English text to translation.
  const char* english = R"({"language": "English",
                            "numbers": {"decimal": ".", "group": "", "groupFrom": 4},
                            "strings": ["PLAY", "Killed by {cause}"]})";
  // The third argument is the English table to compare with, so it is null for English itself. The
  // German cases below pass this result, which makes the check on the next line fatal.
  auto en = LocaleTableReader::Parse("en", english, nullptr, "en.json");
  ASSERT_TRUE(en.ok());
  struct Case {
    const char* text;
    const char* line;
  };
  const char* numbers = R"("numbers": {"decimal": ",", "group": ".", "groupFrom": 4})";
  // A valid start shared by the cases. Each adds its "strings" member and the closing brace, so a
  // fault can only lie there.
  const std::string head = std::string(R"({"language": "Deutsch", )") + numbers + ", ";
  // Places are compared by name and not just by number: "{grund}" in place of "{cause}" is refused
  // like a missing place. The empty translation is checked only for where it is reported.
  const Case cases[] = {
      {R"("strings": {"PLAY": "SPIELEN"}})",
       "de.json: /strings: no translation of \"Killed by {cause}\""},
      {R"("strings": {"PLAY": "SPIELEN", "Killed by {cause}": "Besiegt"}})",
       "de.json: /strings/Killed by {cause}: must have the same {places} as the English text"},
      {R"("strings": {"PLAY": "SPIELEN", "Killed by {cause}": "Besiegt {grund}"}})",
       "de.json: /strings/Killed by {cause}: must have the same {places} as the English text"},
      {R"("strings": {"PLAY": "SPIELEN", "Killed by {cause}": "{cause}", "PLAYS": "x"}})",
       "de.json: /strings/PLAYS: not a text of the English table"},
      {R"("strings": {"PLAY": "", "Killed by {cause}": "{cause}"}})", "de.json: /strings/PLAY: "},
      {R"("strings": ["PLAY"]})",
       "de.json: /strings: must be an object of English text to translation"},
  };
  for (const Case& c : cases) {
    auto de = LocaleTableReader::Parse("de", head + c.text, &en.value, "de.json");
    ASSERT_FALSE(de.ok()) << c.text;
    EXPECT_TRUE(de.value.strings.empty()) << c.text;
    // rfind with position 0 can match only at the very start, so this is a starts-with test and
    // the rest of the line may vary.
    EXPECT_EQ(de.errors.front().Line().rfind(c.line, 0), 0u)
        << c.text << "\n  gives " << de.errors.front().Line();
  }
  auto twice = LocaleTableReader::Parse(
      "en", R"({"language": "English", "numbers": {"decimal": ".", "group": "", "groupFrom": 4},
               "strings": ["PLAY", "PLAY"]})",
      nullptr, "en.json");
  // The pointer names the second of the two entries, so the first counts as the valid one.
  ASSERT_FALSE(twice.ok());
  EXPECT_EQ(twice.errors.front().Line(), "en.json: /strings/1: \"PLAY\" is listed twice");
}

}  // namespace
