// The frame every content reader runs on: the value read, or none after a problem (unless the
// reader keeps what read well), and each error with its file, JSON pointer and what is wrong.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/content/ContentObject.h"
#include "platform/content/ContentReader.h"

namespace eng {
// Failures show the error's line, not its bytes.
void PrintTo(const ContentError& e, std::ostream* os) {
  *os << e.Line();
}
}  // namespace eng

namespace {

namespace fs = std::filesystem;
using eng::ContentError;
using eng::ContentReader;
using nlohmann::json;

// `name` shows below whether a row was kept or dropped, because it reads well even where `count`
// is wrong.
struct Row {
  int count = 0;
  std::string name;
};

// A small table reader: two keys, the count from 0 to 9.
Row ReadRow(const json& doc, ContentReader& r) {
  Row row;
  // Unknown keys are reported when `o` goes out of scope at the return, after the errors of the
  // two fields. That is why "/name" comes before "/nmae" in the test below.
  eng::ContentObject o(r, doc, ContentReader::Pointer());
  // The results of the two reads are ignored: problems go to `r`, and ParseTable decides whether
  // the row survives.
  o.Integer("count", row.count, {0, 9});
  o.Text("name", row.name);
  return row;
}

TEST(ContentTable, EveryErrorKeepsItsFileAndPlaceAndTheTableComesBackEmpty) {
  struct Case {
    const char* text;
    std::vector<ContentError> errors;
  };
  const std::vector<Case> cases{
      {R"({"count": 3, "name": "a"})", {}},
      {R"({"count": 12, "name": "a"})",
       {{"t.json", "/count", "must be a whole number from 0 to 9"}}},
      {R"({"count": 1, "nmae": "a"})",
       {{"t.json", "/name", "missing"}, {"t.json", "/nmae", "unknown key"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto result = ContentReader::ParseTable(c.text, "t.json", ReadRow);
    EXPECT_EQ(result.errors, c.errors);
    EXPECT_EQ(result.ok(), c.errors.empty());
    // A caller never holds a half-read table.
    EXPECT_EQ(result.value.name, c.errors.empty() ? "a" : "");
  }
}

TEST(ContentTable, LinesReadFileThenPointerThenWhat) {
  const auto result = ContentReader::ParseTable(R"({"count": -1, "name": ""})", "t.json", ReadRow);
  EXPECT_EQ(result.Lines(), (std::vector<std::string>{
                                "t.json: /count: must be a whole number from 0 to 9",
                                "t.json: /name: must be a non-empty string",
                            }));
  // The text stops where a value should come, so ReadRow has no document to work on and the single
  // error has an empty pointer.
  const auto notJson = ContentReader::ParseTable("{\"count\": ", "t.json", ReadRow);
  ASSERT_EQ(notJson.errors.size(), 1u);
  EXPECT_EQ(notJson.errors[0].file, "t.json");
  EXPECT_EQ(notJson.errors[0].pointer, "");
  EXPECT_TRUE(notJson.errors[0].what.starts_with("not valid JSON: parse error at line 1"))
      << notJson.errors[0].what;
}

TEST(ContentTable, AReaderThatKeepsWhatReadWellKeepsItBesideItsErrors) {
  // The same text as the failing row above. With Keep the errors are still listed and ok() is
  // still false, but the name that was read stays.
  const auto kept = ContentReader::ParseTable(R"({"count": 12, "name": "a"})", "t.json", ReadRow,
                                              ContentReader::OnProblem::Keep);
  EXPECT_FALSE(kept.ok());
  EXPECT_EQ(kept.value.name, "a");
}

TEST(ContentTable, AFileIsNamedByItsPathUnlessASourceIsGiven) {
  // The process id keeps test runs at the same time from sharing a file.
  const fs::path file = fs::temp_directory_path() / ("content-table-" + std::to_string(getpid()));
  // The stream is a temporary that closes at the end of this statement, so the text is on file
  // before LoadTable opens it.
  std::ofstream(file) << R"({"count": 4})";
  // Without a source name, the errors carry the full path as given.
  const auto byPath = ContentReader::LoadTable(file, ReadRow);
  EXPECT_EQ(byPath.errors, (std::vector<ContentError>{{file.string(), "/name", "missing"}}));
  const auto bySource = ContentReader::LoadTable(file, "data/t.json", ReadRow);
  EXPECT_EQ(bySource.Lines(), std::vector<std::string>{"data/t.json: /name: missing"});
  fs::remove(file);

  // The file was just removed, so the same path now stands for one that cannot be read. The error
  // still uses the source name.
  const auto missing = ContentReader::LoadTable(file, "data/t.json", ReadRow);
  EXPECT_EQ(missing.errors, (std::vector<ContentError>{{"data/t.json", "", "cannot be read"}}));
}

}  // namespace
