// The one markup grammar: which strings are tags, what a reader counts as characters, and the
// UTF-8 decoding the renderer and the text reveal share.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/RichText.h"

namespace {

using eng::RichText;

struct TagCase {
  const char* text;
  bool isTag;
  const char* name;
  const char* value;
  bool closing;
};

const TagCase kTags[] = {
    {"<b>", true, "b", "", false},
    {"</b>", true, "b", "", true},
    {"<i>x", true, "i", "", false},
    {"<color=#ff0000>", true, "color", "#ff0000", false},
    {"<color=#ff000080>", true, "color", "#ff000080", false},
    {"</color>", true, "color", "", true},
    {"<size=40>", true, "size", "40", false},
    {"</size>", true, "size", "", true},
    // Everything else is text, as it is drawn.
    {"<quad>", false, "", "", false},
    {"<B>", false, "", "", false},
    {"<b=1>", false, "", "", false},
    {"<color=red>", false, "", "", false},
    {"<color=#ff00>", false, "", "", false},
    {"<color=#gg0000>", false, "", "", false},
    {"<size=big>", false, "", "", false},
    {"</color=#ff0000>", false, "", "", false},
    {"< b>", false, "", "", false},
    {"<b", false, "", "", false},
    {"a < b", false, "", "", false},
};

TEST(RichText, TagTable) {
  for (const TagCase& c : kTags) {
    const auto tag = RichText::TagAt(c.text, 0);
    ASSERT_EQ(tag.has_value(), c.isTag) << c.text;
    if (!tag) continue;
    EXPECT_EQ(tag->name, c.name) << c.text;
    EXPECT_EQ(tag->value, c.value) << c.text;
    EXPECT_EQ(tag->closing, c.closing) << c.text;
    EXPECT_EQ(tag->length, std::string(c.text).find('>') + 1) << c.text;
  }
}

TEST(RichText, VisibleLengthCountsWhatIsDrawn) {
  const std::pair<const char*, size_t> cases[] = {
      {"", 0},
      {"hello", 5},
      {"<b>h€</b>llo", 5},
      {"<color=#ffcc00>Level</color> <size=40>12</size>", 8},
      {"A<quad>B", 8},
      {"日本語", 3},
      {"a < b > c", 9},
      {"\xff\xfe", 2},   // bytes that start nothing: one replacement each
      {"\xe2\x82", 2},   // a sequence cut short: its lead and the orphan byte
      {"\xe2\x82x", 3},  // ...and the character after it is kept
  };
  for (const auto& [text, length] : cases) EXPECT_EQ(RichText::VisibleLength(text), length) << text;
}

TEST(RichText, DecodesUtf8AndReplacesBrokenSequences) {
  const std::string text = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xc3x";
  std::u32string decoded;
  for (size_t i = 0; i < text.size();) decoded.push_back(RichText::NextCodePoint(text, i));
  EXPECT_EQ(decoded, U"a\u00e9\u20ac\U0001F600\uFFFDx");
}

TEST(RichText, ParsesColours) {
  glm::vec4 c;
  ASSERT_TRUE(RichText::ParseColor("#ff8000", c));
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  EXPECT_NEAR(c.g, 128.0f / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  ASSERT_TRUE(RichText::ParseColor("#00000080", c));
  EXPECT_NEAR(c.a, 128.0f / 255.0f, 1e-6f);
  EXPECT_FALSE(RichText::ParseColor("ff8000", c));
  EXPECT_FALSE(RichText::ParseColor("#ff80", c));
}

}  // namespace
