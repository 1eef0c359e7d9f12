// The content reader: each kind of value with its range, numbers too large for their type,
// unknown and misspelt keys, syntax errors with line and column, and field tables; every
// problem one "file: JSON pointer: problem" line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/content/ContentFields.h"
#include "platform/content/ContentObject.h"
#include "platform/content/ContentReader.h"

namespace {

using eng::ContentObject;
using eng::ContentReader;
using eng::Need;

// Parses `text` as f.json and runs `read` on its root object; the problem lines come back.
std::vector<std::string> Read(const std::string& text,
                              const std::function<void(ContentObject&)>& read) {
  // The name given here opens each expected line. The reader below reports into this same object,
  // which is why Take() at the end returns what `read` ran into.
  eng::ContentProblems problems("f.json");
  ContentReader reader(problems);
  // Text that does not parse skips `read`, so the result then holds just the syntax error.
  if (auto doc = problems.Parse(text)) {
    // The root object lives in this inner block on purpose: unknown keys are reported when a
    // ContentObject goes out of scope, so it must be gone before Take() collects the lines.
    ContentObject root(reader, *doc, ContentReader::Pointer());
    read(root);
  }
  return problems.Take();
}

// The set for the Name cases. The message lists the names in this order, and the match is
// case-sensitive: "rock" passes while "Rock" does not.
constexpr std::string_view kShapes[] = {"box", "rock", "tree"};

// Runs one read per row on a tiny document and compares the complete list of problem lines. An
// empty list therefore means the value was accepted without complaint.
TEST(ContentReader, EachKindOfValueAndItsRange) {
  struct Case {
    const char* what;
    std::string doc;
    std::function<void(ContentObject&)> read;
    std::vector<std::string> problems;
  };
  // Targets shared by the rows and captured by reference, so they must outlive the loop. Their
  // contents carry over from row to row and are not checked here; the next test covers what gets
  // stored.
  float f = 0;
  double d = 0;
  int i = 0;
  bool b = false;
  std::string s;
  glm::vec2 v2{};
  glm::vec3 v3{};
  glm::vec4 c4{};
  const std::vector<Case> cases = {
      {"number inside",
       R"({"a": 0.5})",
       [&](auto& o) {
         o.Number("a", f, {0, 1});
       },
       {}},
      {"number below",
       R"({"a": -0.5})",
       [&](auto& o) {
         // -0.5 lies under the lower bound of 0. The message states what the value must be, not
         // what was found, so a wrong type and a wrong size read alike.
         o.Number("a", f, {0, 1});
       },
       {"f.json: /a: must be a number from 0 to 1"}},
      {"number above, half-open",
       R"({"a": -2})",
       [&](auto& o) { o.Number("a", f, {0}); },
       {"f.json: /a: must be a finite number, 0 or more"}},
      {"text for a number",
       R"({"a": "1"})",
       [&](auto& o) { o.Number("a", f); },
       {"f.json: /a: must be a finite number"}},
      {"bool for a number",
       R"({"a": true})",
       [&](auto& o) {
         // A JSON true is not taken as 1, although 1 would be inside the range.
         o.Number("a", f, {0, 1});
       },
       {"f.json: /a: must be a number from 0 to 1"}},
      {"missing", R"({})", [&](auto& o) { o.Number("a", f); }, {"f.json: /a: missing"}},
      {"optional and absent", R"({})", [&](auto& o) { o.Number("a", f, {}, Need::Optional); }, {}},
      {"beyond a float",
       R"({"a": 1e39})",
       [&](auto& o) { o.Number("a", f); },
       {"f.json: /a: must be a finite number"}},
      {"1e39 fits a double", R"({"a": 1e39})", [&](auto& o) { o.Number("a", d); }, {}},
      {"beyond a double",
       R"({"a": 1e400})",
       [&](auto& o) {
         // 1e400 is past the largest double, about 1.8e308. It still parses, and is turned down
         // here with the ordinary range message at its own pointer, not as a syntax error for the
         // file.
         o.Number("a", d, {0, 10});
       },
       {"f.json: /a: must be a number from 0 to 10"}},
      {"negative beyond a double",
       R"({"x": [1, -1e400]})",
       [&](auto& o) { o.Vec2("x", v2); },
       {"f.json: /x/1: must be a finite number"}},
      {"integer",
       R"({"n": 31})",
       [&](auto& o) {
         // The upper bound belongs to the range: 31 passes here and 32 fails in the next row.
         o.Integer("n", i, {0, 31});
       },
       {}},
      {"integer above",
       R"({"n": 32})",
       [&](auto& o) {
         o.Integer("n", i, {0, 31});
       },
       {"f.json: /n: must be a whole number from 0 to 31"}},
      {"fraction for an integer",
       R"({"n": 1.5})",
       [&](auto& o) { o.Integer("n", i, {0}); },
       {"f.json: /n: must be a whole number, 0 or more"}},
      {"integer beyond an int",
       R"({"n": 4294967296})",
       [&](auto& o) { o.Integer("n", i); },
       {"f.json: /n: must be a whole number"}},
      {"integer beyond any integer",
       R"({"n": 18446744073709551616})",
       [&](auto& o) { o.Integer("n", i); },
       {"f.json: /n: must be a whole number"}},
      {"bool",
       R"({"b": 1})",
       [&](auto& o) { o.Bool("b", b); },
       {"f.json: /b: must be true or false"}},
      {"empty text",
       R"({"s": ""})",
       [&](auto& o) { o.Text("s", s); },
       {"f.json: /s: must be a non-empty string"}},
      {"empty text allowed",
       R"({"s": ""})",
       [&](auto& o) { o.Text("s", s, Need::Required, true); },
       {}},
      {"name of the set", R"({"s": "rock"})", [&](auto& o) { o.Name("s", s, kShapes); }, {}},
      {"name outside the set",
       R"({"s": "Rock"})",
       [&](auto& o) { o.Name("s", s, kShapes); },
       {"f.json: /s: must be \"box\", \"rock\" or \"tree\""}},
      {"vector of the wrong size",
       R"({"v": [1, 2]})",
       [&](auto& o) { o.Vec3("v", v3); },
       {"f.json: /v: must be an array of 3 numbers"}},
      {"vector, every bad element",
       R"({"v": [1, 200, -200]})",
       [&](auto& o) {
         // The bounds hold for each element. 1 passes, while 200 and -200 each get a line with
         // their zero-based index, so one bad element does not hide the next.
         o.Vec3("v", v3, {-100, 100});
       },
       {"f.json: /v/1: must be a number from -100 to 100",
        "f.json: /v/2: must be a number from -100 to 100"}},
      {"colour", R"({"c": [0, 0.5, 1]})", [&](auto& o) { o.Color("c", c4); }, {}},
      {"colour out of range",
       R"({"c": [0, 0.5, 1.5]})",
       [&](auto& o) { o.Color("c", c4); },
       {"f.json: /c: must be [r, g, b] with each from 0 to 1"}},
      {"not an object",
       R"({"o": 3})",
       [&](auto& o) { o.Object("o"); },
       {"f.json: /o: must be an object"}},
      {"not an array",
       R"({"o": 3})",
       [&](auto& o) { o.Array("o"); },
       {"f.json: /o: must be an array"}},
  };
  for (const Case& c : cases) {
    // EXPECT, not ASSERT, so one failing row does not stop the rest; `what` tells which row it
    // was.
    EXPECT_EQ(Read(c.doc, c.read), c.problems) << c.what;
  }
}

TEST(ContentReader, StoresGoodValuesAndLeavesBadOnesAlone) {
  // The starting values differ from those in the document, so a stored value can be told from an
  // untouched one.
  float f = 7;
  int i = 7;
  glm::vec3 v{7};
  // Alpha starts at 0.5, so the 1 expected below proves that Color writes it even though the
  // document gives three components.
  glm::vec4 c{0.5f};
  std::string s = "keep";
  Read(R"({"f": 1.5, "i": 3, "v": [1, 2, 3], "c": [0.25, 0.5, 1], "s": 5})", [&](auto& o) {
    EXPECT_TRUE(o.Number("f", f));
    EXPECT_TRUE(o.Integer("i", i));
    EXPECT_TRUE(o.Vec3("v", v));
    EXPECT_TRUE(o.Color("c", c));
    // "s" holds the number 5, so Text returns false and must leave "keep" in place.
    EXPECT_FALSE(o.Text("s", s));
  });
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(v, glm::vec3(1, 2, 3));
  EXPECT_EQ(c, glm::vec4(0.25f, 0.5f, 1, 1));
  EXPECT_EQ(s, "keep");
  glm::vec3 half{7};
  // The first element is good. A reader that stored elements as it went would leave 1 in x before
  // it met the string "2".
  Read(R"({"v": [1, "2", 3]})", [&](auto& o) { o.Vec3("v", half); });
  EXPECT_EQ(half, glm::vec3(7)) << "a vector with a bad element is not half taken";
}

TEST(ContentReader, UnknownKeysAreNamedAndMisspellingsGetTheirKnownKey) {
  float f = 0;
  const auto problems = Read(R"({"speed": 1, "Hieght": 2, "colour": 3, "a/b~c": 4,
                                 "inner": {"radius": 1, "radious": 2}})",
                             [&](ContentObject& o) {
                               o.Number("speed", f);
                               // An absent optional key causes no "missing" line but still counts
                               // as known, which lets "Hieght" be matched to it.
                               o.Number("height", f, {}, Need::Optional);
                               // Known() registers a key without reading it, so "colour" can be
                               // pointed to "color".
                               o.Known({"color"});
                               // `inner` ends with this if statement, before the root object does,
                               // so its unknown key is reported first.
                               if (auto inner = o.Object("inner")) inner.Number("radius", f);
                             });
  // Within the root, the lines follow the sorted order of the JSON keys (H, a, c), not their order
  // in the text. In a JSON pointer "/" is written ~1 and "~" is written ~0, so "a/b~c" becomes
  // a~1b~0c.
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "f.json: /inner/radious: unknown key",
                          "f.json: /Hieght: unknown key (did you mean \"height\"?)",
                          "f.json: /a~1b~0c: unknown key",
                          "f.json: /colour: unknown key (did you mean \"color\"?)",
                      }));
}

TEST(ContentReader, SyntaxErrorsGiveLineAndColumnAndLargeNumbersKeepTheirPlace) {
  // `line` is just the start of the expected line; the parser's own wording follows it. The
  // pointer between the colons is empty because the error concerns the whole document. In the last
  // row, column 22 is the closing brace met where "tru" should go on.
  const struct {
    std::string text;
    std::string line;
  } cases[] = {
      {"{\n  \"a\": 1,,\n}", "f.json: : not valid JSON: parse error at line 2, column 10: "},
      {"", "f.json: : not valid JSON: parse error at line 1, column 1: "},
      // The large number is set aside, so the error after it keeps its true column.
      {"{\"a\": 1e400, \"b\": tru}",
       "f.json: : not valid JSON: parse error at line 1, column 22: "},
  };
  for (const auto& c : cases) {
    eng::ContentProblems problems("f.json");
    EXPECT_FALSE(problems.Parse(c.text));
    const auto lines = problems.Take();
    // ASSERT, because lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u) << c.text;
    EXPECT_TRUE(lines[0].starts_with(c.line)) << lines[0];
  }
  eng::ContentProblems problems("f.json");
  // Numbers past a double's range are no problem for Parse: they become infinities of the right
  // sign at their own place, nested or not, and the neighbouring 3 is untouched. Number and the
  // vector reads turn them down later as not finite.
  auto doc = problems.Parse(R"({"a": [1, {"b": -1e999}, 2e400], "c": 3})");
  ASSERT_TRUE(doc);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ((*doc)["a"][1]["b"].get<double>(), -INFINITY);
  EXPECT_EQ((*doc)["a"][2].get<double>(), INFINITY);
  EXPECT_EQ((*doc)["c"], 3);
}

// The target of the field table below, with one member for each kind of field the table uses.
struct Row {
  float speed = 0;
  int layer = 0;
  bool loop = false;
  std::string name;
  glm::vec3 position{};
  glm::vec4 color{};
};

// Ties each key to a member, with its range where it has one. Fields are required unless marked
// Optional, so a document may leave out "loop" but not "color".
constexpr eng::ContentField<Row> kRowFields[] = {
    eng::ContentField<Row>::Number("speed", &Row::speed, {0, 10}),
    eng::ContentField<Row>::Integer("layer", &Row::layer, {0, 31}),
    eng::ContentField<Row>::Bool("loop", &Row::loop, Need::Optional),
    eng::ContentField<Row>::Text("name", &Row::name),
    eng::ContentField<Row>::Vec3("position", &Row::position),
    eng::ContentField<Row>::Color("color", &Row::color),
};

TEST(ContentReader, FieldTablesReadEveryFieldAndKnowTheirKeys) {
  Row row;
  auto problems =
      Read(R"({"speed": 2, "layer": 3, "name": "a", "position": [1, 2, 3], "color": [1, 0, 0]})",
           [&](ContentObject& o) { eng::ReadFields<Row>(o, kRowFields, row); });
  // The message after << is evaluated just on failure, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(row.speed, 2);
  EXPECT_EQ(row.layer, 3);
  EXPECT_EQ(row.name, "a");
  EXPECT_EQ(row.position, glm::vec3(1, 2, 3));
  EXPECT_EQ(row.color, glm::vec4(1, 0, 0, 1));

  // Speed 11 is over its limit of 10 and "color" is misspelt. The table's own problems come first,
  // in field order; the unknown key follows once the object closes.
  problems = Read(R"({"speed": 11, "layer": 3, "name": "a", "position": [1, 2, 3],
                      "colr": [1, 0, 0]})",
                  [&](ContentObject& o) { eng::ReadFields<Row>(o, kRowFields, row); });
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "f.json: /speed: must be a number from 0 to 10",
                          "f.json: /color: missing",
                          "f.json: /colr: unknown key (did you mean \"color\"?)",
                      }));
}

TEST(ContentReader, OpensFilesThroughTheProblemList) {
  // This name, not the path handed to Open, is what appears in the line. The pointer is empty
  // since no document was read.
  eng::ContentProblems problems("x.json");
  ContentReader reader(problems);
  EXPECT_FALSE(reader.Open("/nonexistent/x.json"));
  EXPECT_EQ(problems.Take(), std::vector<std::string>{"x.json: : cannot be read"});
}

}  // namespace
