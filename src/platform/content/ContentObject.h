// One JSON object of a content file being read: typed reads by key, and on destruction a
// problem for every key nothing asked about, so a misspelt key is never silently ignored.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentReader.h"

namespace eng {

enum class Need { Required, Optional };

class ContentObject {
 public:
  using json = nlohmann::json;
  using Pointer = json::json_pointer;

  // Reports "must be an object" (or `shape`, when given) unless `value` is one; a value that
  // is not an object reads as empty and reports nothing more.
  ContentObject(ContentReader& reader, const json& value, Pointer at, std::string_view shape = {});
  // A key that is absent here is "missing"; a present one that is not an object is a problem.
  ContentObject(ContentReader& reader, const json* value, Pointer at, std::string_view shape = {});
  ContentObject(const ContentObject&) = delete;
  ContentObject& operator=(const ContentObject&) = delete;
  // Reports the keys no read asked about, each as "unknown key", with the closest known key
  // when one is a likely misspelling.
  ~ContentObject();

  explicit operator bool() const { return object_ != nullptr; }
  const Pointer& at() const { return at_; }
  ContentReader& reader() { return reader_; }

  // The value under `key`, or null; the key counts as known either way.
  const json* Find(std::string_view key);
  bool Has(std::string_view key) { return Find(key) != nullptr; }
  // Keys that are allowed here but read elsewhere (or only under a condition).
  void Known(std::initializer_list<std::string_view> keys);

  // Reads as ContentReader's. A Required key that is absent is "missing"; an Optional one
  // leaves `out` alone and returns false without a problem.
  bool Number(std::string_view key, float& out, NumberRange range = {}, Need need = Need::Required);
  bool Number(std::string_view key, double& out, NumberRange range = {},
              Need need = Need::Required);
  bool Integer(std::string_view key, int& out, IntRange range = {}, Need need = Need::Required);
  bool Bool(std::string_view key, bool& out, Need need = Need::Required);
  bool Text(std::string_view key, std::string& out, Need need = Need::Required,
            bool allowEmpty = false);
  bool Name(std::string_view key, std::string& out, std::span<const std::string_view> names,
            Need need = Need::Required);
  bool Vec2(std::string_view key, glm::vec2& out, NumberRange range = {},
            Need need = Need::Required);
  bool Vec3(std::string_view key, glm::vec3& out, NumberRange range = {},
            Need need = Need::Required);
  bool Color(std::string_view key, glm::vec3& out, Need need = Need::Required);
  bool Color(std::string_view key, glm::vec4& out, Need need = Need::Required);
  // The array under `key`, or null after a problem (or when Optional and absent).
  const json* Array(std::string_view key, Need need = Need::Required, std::string_view items = {});
  // A nested object; test it before reading (a missing or wrong one reads as empty).
  ContentObject Object(std::string_view key, Need need = Need::Required,
                       std::string_view shape = {});

 private:
  struct Absent {};
  // An optional object that is not there: reads nothing, reports nothing.
  ContentObject(ContentReader& reader, Pointer at, Absent) : reader_(reader), at_(std::move(at)) {}
  // The value, or null; Required and absent reports "missing" and also returns null, while
  // `skip` tells an Optional absence apart so no read runs.
  const json* Get(std::string_view key, Need need, bool& skip);
  // Runs `read(value, pointer)` unless Get says to skip.
  template <class Read>
  bool ReadKey(std::string_view key, Need need, Read&& read);

  ContentReader& reader_;
  const json* object_ = nullptr;
  Pointer at_;
  std::vector<std::string> known_;
};

}  // namespace eng
