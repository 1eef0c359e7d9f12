// The quick JSON reader against the library's parser: whatever it reads must be exactly the
// document the library builds (each value's kind as well: unsigned, signed or double), and
// whatever the library refuses it must refuse too, so the library still reports the error.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/ContentProblems.h"
#include "platform/QuickJson.h"

namespace {

using nlohmann::json;

// Equal in kind and value all the way down; a double's sign too.
bool Same(const json& a, const json& b) {
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case json::value_t::object: {
      if (a.size() != b.size()) return false;
      for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i.key() != j.key() || !Same(*i, *j)) return false;
      return true;
    }
    case json::value_t::array: {
      if (a.size() != b.size()) return false;
      for (size_t i = 0; i < a.size(); ++i)
        if (!Same(a[i], b[i])) return false;
      return true;
    }
    case json::value_t::number_float: {
      const double x = a.get<double>(), y = b.get<double>();
      return std::memcmp(&x, &y, sizeof x) == 0;
    }
    default:
      return a == b;
  }
}

// The invariant for any text: read quickly means read as the library reads it; refused by the
// library means refused quickly. Returns whether the quick reader read it.
bool CheckAgainstLibrary(const std::string& text) {
  const json library = json::parse(text, nullptr, false);
  const auto quick = eng::QuickJson::Parse(text);
  if (library.is_discarded()) {
    EXPECT_FALSE(quick) << "read what the library refuses: " << text;
    return false;
  }
  if (quick) {
    EXPECT_TRUE(Same(*quick, library))
        << text << "\nquick: " << quick->dump() << "\nlibrary: " << library.dump();
  }
  return quick.has_value();
}

TEST(QuickJson, ReadsWhatTheLibraryReadsKindForKind) {
  const char* read[] = {
      "{}",
      "[]",
      " \t\r\n[ ]\n",
      "0",
      "-0",
      "-0.0",
      "0.5",
      "1e5",
      "1E-5",
      "-1.5e+3",
      "12.5e0",
      "9223372036854775807",
      "9223372036854775808",
      "18446744073709551615",
      "18446744073709551616",
      "-9223372036854775808",
      "-9223372036854775809",
      "1.7976931348623157e308",
      "true",
      "false",
      "null",
      R"("")",
      R"("plain")",
      R"("\"\\\/\b\f\n\r\t")",
      R"("\u00e9\u4e2d")",
      R"("\ud83d\ude00")",
      R"("\u0000 nul")",
      "\"caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80\"",
      R"({"a": 1, "b": [1, 2.0, "x", null, {"c": {}}], "a": [true]})",
      R"({"key": {"key": {"key": [[[]]]}}})",
      R"([-1, 1, 1.0, -1.0, 100000000000000000000])",
  };
  for (const char* text : read) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(CheckAgainstLibrary(text)) << "left to the full parser";
  }
}

TEST(QuickJson, RefusesWhatTheLibraryRefusesAndLeavesItWhatOnlyItReads) {
  const std::string deep = std::string(300, '[') + std::string(300, ']');
  const std::string refused[] = {
      "",
      " ",
      "[1,]",
      "[,1]",
      "{,}",
      R"({"a" 1})",
      R"({"a":})",
      R"({a: 1})",
      "[1 2]",
      "01",
      "-",
      ".5",
      "1.",
      "1e",
      "1e+",
      "+1",
      "tru",
      "nul",
      "[true",
      "{\"a\": 1",
      "[1]]",
      "[1] x",
      R"("unterminated)",
      "\"tab\there\"",
      R"("\x")",
      R"("\u12")",
      R"("\ud800")",
      R"("\udc00")",
      R"("\ud800\u0041")",
      "\"\xc0\xaf\"",
      "\"\xed\xa0\x80\"",
      "\"\xf4\x90\x80\x80\"",
      "\"\xe2\x82\"",
      "\"\x80\"",
      "NaN",
      "Infinity",
      "[1e400]",
      "[-1e400]",
      // Only the full parser reads these: a byte order mark, a number below a double's smallest,
      // nesting deeper than the quick reader goes.
      "\xef\xbb\xbf{}",
      "[1e-400]",
      deep,
  };
  for (const std::string& text : refused) {
    SCOPED_TRACE(text.substr(0, 40));
    EXPECT_FALSE(eng::QuickJson::Parse(text));
    CheckAgainstLibrary(text);
  }
  // What the quick reader leaves still reads through the content's parser, as before.
  eng::ContentProblems problems("deep.json");
  auto doc = problems.Parse(deep);
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->dump(), deep);
  auto tiny = problems.Parse("[1e-400]");
  ASSERT_TRUE(tiny);
  EXPECT_EQ(tiny->dump(), "[0.0]");
}

std::vector<std::string> ShippedContent() {
  std::vector<std::string> texts;
  for (const auto& e : std::filesystem::recursive_directory_iterator(ARENA_CONTENT_DIR)) {
    if (e.path().extension() != ".json") continue;
    std::ifstream in(e.path(), std::ios::binary);
    texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return texts;
}

TEST(QuickJson, ReadsTheShippedContentAndHoldsToTheLibraryUnderDamage) {
  const std::vector<std::string> texts = ShippedContent();
  ASSERT_GT(texts.size(), 10u);
  for (const std::string& text : texts) EXPECT_TRUE(CheckAgainstLibrary(text));

  // Each file cut, and bytes changed or put in, many times over: the two readers agree on
  // every result.
  std::mt19937 random(7);
  const std::string bytes = "{}[],:\"\\0123456789.-+eEtrufalsn \t\n\x80\xc3\xff";
  int readQuickly = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text = texts[random() % texts.size()];
    switch (random() % 3) {
      case 0:
        text.resize(random() % (text.size() + 1));
        break;
      case 1:
        text[random() % text.size()] = bytes[random() % bytes.size()];
        break;
      default:
        text.insert(random() % (text.size() + 1), 1, bytes[random() % bytes.size()]);
        break;
    }
    if (CheckAgainstLibrary(text)) ++readQuickly;
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(readQuickly, 0);
}

}  // namespace
