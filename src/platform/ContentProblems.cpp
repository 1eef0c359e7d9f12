#include "platform/ContentProblems.h"

#include <cmath>
#include <limits>

#include "platform/QuickJson.h"
#include "platform/files/Files.h"

namespace eng {

namespace {

using nlohmann::json;

// Builds the document as the library's own parser would, but remembers where each value goes,
// so a number too large for a double (1e400) can be put back as infinity at its own place and
// then be refused by the loader like any other bad value, with its pointer.
class DocumentBuilder {
 public:
  explicit DocumentBuilder(json& root) : root_(root) {}

  bool null() { return Put(nullptr); }
  bool boolean(bool v) { return Put(v); }
  bool number_integer(json::number_integer_t v) { return Put(v); }
  bool number_unsigned(json::number_unsigned_t v) { return Put(v); }
  bool number_float(json::number_float_t v, const std::string&) { return Put(v); }
  bool string(json::string_t& v) { return Put(std::move(v)); }
  bool binary(json::binary_t& v) { return Put(json::binary(std::move(v))); }
  bool start_object(std::size_t) { return Open(json::object()); }
  bool start_array(std::size_t) { return Open(json::array()); }
  bool key(json::string_t& k) {
    key_ = std::move(k);
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t position, const std::string& token, const json::exception& e) {
    error_ = e.what();
    if (e.id == 406 && position >= token.size() && !token.empty()) {
      // A number overflow: the lexer stopped right after the token.
      overflowTokenLength_ = token.size();
      overflowStart_ = position - token.size();
      overflowNegative_ = token[0] == '-';
      overflowAt_ = Where();
      overflowed_ = true;
    }
    return false;
  }

  bool overflowed() const { return overflowed_; }
  size_t overflowTokenLength() const { return overflowTokenLength_; }
  size_t overflowStart() const { return overflowStart_; }
  bool overflowNegative() const { return overflowNegative_; }
  const json::json_pointer& overflowAt() const { return overflowAt_; }
  const std::string& error() const { return error_; }

 private:
  json::json_pointer Where() const {
    json::json_pointer at;
    for (size_t i = 1; i < stack_.size(); ++i) at /= keys_[i];
    if (!stack_.empty())
      at /= stack_.back()->is_array() ? std::to_string(stack_.back()->size()) : key_;
    return at;
  }
  json* Place(json&& v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    json& parent = *stack_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(v));
      return &parent.back();
    }
    json& slot = parent[key_];
    slot = std::move(v);
    return &slot;
  }
  bool Put(json&& v) {
    Place(std::move(v));
    return true;
  }
  bool Open(json&& v) {
    // The step that leads to the new container, for pointers made while inside it.
    const std::string step = stack_.empty()              ? ""
                             : stack_.back()->is_array() ? std::to_string(stack_.back()->size())
                                                         : key_;
    stack_.push_back(Place(std::move(v)));
    keys_.push_back(step);
    return true;
  }
  bool Close() {
    stack_.pop_back();
    keys_.pop_back();
    return true;
  }

  json& root_;
  std::vector<json*> stack_;
  std::vector<std::string> keys_;
  std::string key_;
  bool overflowed_ = false, overflowNegative_ = false;
  size_t overflowTokenLength_ = 0, overflowStart_ = 0;
  json::json_pointer overflowAt_;
  std::string error_;
};

constexpr size_t kMaxOverflows = 64;

}  // namespace

void ContentProblems::Problem(std::string_view pointer, std::string_view what) {
  errors_.push_back({source_, std::string(pointer), std::string(what)});
}

std::vector<std::string> ContentProblems::Take() {
  std::vector<std::string> lines;
  lines.reserve(errors_.size());
  for (const ContentError& e : errors_) lines.push_back(e.Line());
  errors_.clear();
  return lines;
}

std::optional<json> ContentProblems::Parse(std::string_view text) {
  if (auto quick = QuickJson::Parse(text)) return quick;
  // Not plain, valid JSON: the library's parser reads it, and says where and what is wrong.
  std::string buffer(text);
  std::vector<std::pair<json::json_pointer, bool>> overflows;
  // Each pass stops at the first number no double holds; it becomes a 0 padded with blanks, so
  // every later line and column stays where it was, and the parse runs again.
  for (;;) {
    json doc;
    DocumentBuilder builder(doc);
    bool ok = false;
    try {
      ok = json::sax_parse(buffer, &builder, json::input_format_t::json, true, false);
    } catch (const json::exception& e) {
      // The builder reports errors rather than throwing; this is only a last guard.
      Problem("", std::string("not valid JSON: ") + e.what());
      return std::nullopt;
    }
    if (ok) {
      for (const auto& [at, negative] : overflows)
        doc[at] = negative ? -std::numeric_limits<double>::infinity()
                           : std::numeric_limits<double>::infinity();
      return doc;
    }
    if (!builder.overflowed()) {
      // what() starts with the library's exception id, which tells a content author nothing.
      std::string what = builder.error();
      if (auto cut = what.find("] "); what.starts_with("[json.exception") && cut != what.npos)
        what.erase(0, cut + 2);
      Problem("", "not valid JSON: " + what);
      return std::nullopt;
    }
    const size_t length = builder.overflowTokenLength();
    // Each pass parses the file again; a file of thousands of such numbers is not content.
    if (overflows.size() >= kMaxOverflows) {
      Problem("", "not valid JSON: more than " + std::to_string(kMaxOverflows) +
                      " numbers too large for any number type");
      return std::nullopt;
    }
    buffer.replace(builder.overflowStart(), length, "0" + std::string(length - 1, ' '));
    overflows.emplace_back(builder.overflowAt(), builder.overflowNegative());
  }
}

const json* ContentProblems::TopArray(const json& doc, const std::string& key,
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
