// Every character of every string table, the pseudo-locale's included, has a glyph in the fonts
// the game draws with: in the body font's chain and in the title font's (the title font, then
// the fallback face), so no language shows a box where a letter should be.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "content/LocaleTableReader.h"
#include "platform/Localization.h"
#include "platform/render/gl/FontFaces.h"
#include "platform/ui/RichText.h"

namespace {

using eng::FontFaces;

TEST(FontCoverage, EveryStringOfEveryTableHasItsGlyphs) {
  auto tables = LocaleTableReader::Load(std::filesystem::path(ARENA_CONTENT_DIR) / "locale");
  ASSERT_TRUE(tables.ok()) << tables.errors.front().Line();
  FontFaces faces;
  std::string error;
  ASSERT_TRUE(faces.Open(
      {FontFaces::kBodyFont, FontFaces::kTitleFont, FontFaces::kIconFont, FontFaces::kFallbackFont},
      error))
      << error;
  // A missing title or fallback font would quietly turn into the body font.
  EXPECT_EQ(faces.path(FontFaces::kTitle), FontFaces::kTitleFont);
  EXPECT_EQ(faces.path(FontFaces::kFallback), FontFaces::kFallbackFont);

  int checked = 0;
  auto check = [&](const std::string& code, const std::string& text) {
    std::set<char32_t> lacking[2];
    for (size_t i = 0; i < text.size();) {
      if (const auto tag = eng::RichText::TagAt(text, i)) {
        i += tag->length;
        continue;
      }
      const char32_t cp = eng::RichText::NextCodePoint(text, i);
      for (int face : {FontFaces::kBody, FontFaces::kTitle})
        if (faces.Resolve(face, cp) < 0) lacking[face].insert(cp);
    }
    for (int face : {FontFaces::kBody, FontFaces::kTitle})
      for (char32_t cp : lacking[face])
        ADD_FAILURE() << code << " \"" << text << "\": U+" << std::hex << static_cast<int>(cp)
                      << " has no glyph in the " << (face ? "title" : "body") << " fonts";
    ++checked;
  };
  for (const eng::LanguageTable& t : tables.value)
    for (const auto& [english, shown] : t.strings) {
      check(t.code, shown);
      if (t.code == eng::Localization::kSource)
        check(std::string(eng::Localization::kPseudo), eng::Localization::Pseudo(english));
    }
  // Numbers as each language writes them (its separators), and the names in the Language row.
  for (const eng::LanguageTable& t : tables.value) {
    check(t.code, eng::Localization::Number("-1234567.5", t.numbers));
    check(t.code, t.name);
  }
  EXPECT_GT(checked, 6 * 140);
}

}  // namespace
