// Problems found in one content file, as the start-up check prints them: "file: JSON pointer:
// what is wrong". Every content loader reports through one of these, so the lines read alike.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class ContentProblems {
 public:
  // One problem as found, for callers that show it in their own words (a driver step).
  struct Entry {
    std::string pointer;
    std::string what;
  };

  explicit ContentProblems(std::string_view source) : source_(source) {}

  void Problem(std::string_view pointer, std::string_view what);
  void Problem(const nlohmann::json::json_pointer& at, std::string_view what) {
    Problem(at.to_string(), what);
  }
  bool empty() const { return problems_.empty(); }
  size_t count() const { return problems_.size(); }
  // Lines another file's check found, for loaders that read several files.
  void Append(std::vector<std::string> lines) {
    problems_.insert(problems_.end(), lines.begin(), lines.end());
  }
  std::vector<std::string> Take() {
    entries_.clear();
    return std::move(problems_);
  }
  // The problems reported through Problem (not Append), in order.
  const std::vector<Entry>& entries() const { return entries_; }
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
  // The file's text, or nullopt with "cannot be read" at the root.
  std::optional<std::string> Read(const std::filesystem::path& file);

 private:
  std::string source_;
  std::vector<std::string> problems_;
  std::vector<Entry> entries_;
};

}  // namespace eng
