// Problems found in one content file, as the start-up check prints them: "file: JSON pointer:
// what is wrong". Every content loader reports through one of these, so the lines read alike.
#pragma once

#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

// One problem of a content file: the file as the reader names it, the JSON pointer of the value
// ("" for the whole file) and what is wrong. Kept apart so a caller may show it in its own words.
struct ContentError {
  std::string file;
  std::string pointer;
  std::string what;

  // "file: pointer: what", the start-up check's line.
  std::string Line() const { return file + ": " + pointer + ": " + what; }
  bool operator==(const ContentError&) const = default;
};

class ContentProblems {
 public:
  explicit ContentProblems(std::string_view source) : source_(source) {}

  void Problem(std::string_view pointer, std::string_view what);
  void Problem(const nlohmann::json::json_pointer& at, std::string_view what) {
    Problem(at.to_string(), what);
  }
  // A problem of another file, found while reading this one (a check across files).
  void Add(ContentError error) { errors_.push_back(std::move(error)); }
  void Append(std::vector<ContentError> errors) {
    errors_.insert(errors_.end(), std::make_move_iterator(errors.begin()),
                   std::make_move_iterator(errors.end()));
  }
  bool empty() const { return errors_.empty(); }
  size_t count() const { return errors_.size(); }
  // Every problem in the order found.
  const std::vector<ContentError>& errors() const { return errors_; }
  std::vector<ContentError> TakeErrors() { return std::move(errors_); }
  // The same as lines, "file: JSON pointer: what is wrong".
  std::vector<std::string> Take();
  const std::string& source() const { return source_; }

  // The parsed document, or nullopt with one problem at the root saying why it is not JSON
  // (with the line and column). A number too large for a double (1e400) is kept as infinity
  // where it stood, so the loader refuses it at its own pointer like any other bad value.
  std::optional<nlohmann::json> Parse(std::string_view text);
  // The array under `key` of a document that must be an object holding it; null, with the
  // problem noted, when the document is not an object, lacks the key or holds no array there.
  // `items` names the entries for the message ("level rows").
  const nlohmann::json* TopArray(const nlohmann::json& doc, const std::string& key,
                                 std::string_view items);
  // The file's text, or nullopt with "cannot be read" at the root. Every content file is opened
  // here, through the installed file source.
  std::optional<std::string> Read(const std::filesystem::path& file);

 private:
  std::string source_;
  std::vector<ContentError> errors_;
};

}  // namespace eng
