#include "platform/ContentProblems.h"

#include "platform/files/Files.h"

namespace eng {

void ContentProblems::Problem(std::string_view pointer, std::string_view what) {
  problems_.push_back(source_ + ": " + std::string(pointer) + ": " + std::string(what));
}

std::optional<nlohmann::json> ContentProblems::Parse(std::string_view text) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // parse_error for broken syntax, out_of_range for a number no double holds (1e400).
    // what() starts with the library's exception id, which tells a content author nothing.
    std::string what = e.what();
    if (auto end = what.find("] "); what.starts_with("[json.exception") && end != what.npos)
      what.erase(0, end + 2);
    Problem("", "not valid JSON: " + what);
    return std::nullopt;
  }
}

const nlohmann::json* ContentProblems::TopArray(const nlohmann::json& doc, const std::string& key,
                                                std::string_view items) {
  const std::string at = "/" + key;
  if (!doc.is_object()) {
    Problem("", "must be an object holding \"" + key + "\"");
    return nullptr;
  }
  auto it = doc.find(key);
  if (it == doc.end()) {
    Problem(at, "missing");
    return nullptr;
  }
  if (!it->is_array()) {
    Problem(at, "must be an array of " + std::string(items));
    return nullptr;
  }
  return &*it;
}

std::optional<std::string> ContentProblems::Read(const std::filesystem::path& file) {
  auto text = Files::ReadAll(file);
  if (!text) Problem("", "cannot be read");
  return text;
}

}  // namespace eng
