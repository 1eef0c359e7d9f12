/*
 * Reads one JSON object key by key while remembering every key asked for, then reports the
 * leftovers when it is destroyed. Each typed read goes through ReadKey and Get, which record the
 * key and decide whether to run at all, and then hands the value and its JSON pointer to the
 * ContentReader that checks it. The reader and the JSON document are only referenced, so both must
 * outlive the object. The object must also be gone before the errors are collected, or its unknown
 * keys come too late.
 */
#include "platform/content/ContentObject.h"

#include <algorithm>
#include <cctype>

namespace eng {

ContentObject::ContentObject(ContentReader& reader, const json& value, Pointer at,
                             std::string_view shape)
    : reader_(reader), at_(std::move(at)) {
  if (value.is_object())
    object_ = &value;
  else
    reader_.Problem(at_, shape.empty() ? "must be an object" : shape);
}

ContentObject::ContentObject(ContentReader& reader, const json* value, Pointer at,
                             std::string_view shape)
    : reader_(reader), at_(std::move(at)) {
  if (!value)
    reader_.Problem(at_, "missing");
  else if (value->is_object())
    object_ = value;
  else
    reader_.Problem(at_, shape.empty() ? "must be an object" : shape);
}

ContentObject::~ContentObject() {
  if (!object_) return;
  for (const auto& item : object_->items()) {
    const std::string& key = item.key();
    if (std::find(known_.begin(), known_.end(), key) != known_.end()) continue;
    // A close known key is most likely what was meant: "Speed" for "speed".
    const std::string* closest = nullptr;
    // One past the limit, so a distance equal to the limit still counts. "Speed" has a limit of 1,
    // so best starts at 2; "speed" is at distance 0, because case is ignored, and gets suggested
    // unless the object holds that key as well. Among equally close keys the one asked for first
    // wins.
    size_t best = ContentReader::LikelyDistance(key) + 1;
    for (const std::string& k : known_)
      if (size_t d = ContentReader::Distance(key, k); d < best && !object_->contains(k))
        best = d, closest = &k;
    reader_.Problem(at_ / key,
                    closest ? "unknown key (did you mean \"" + *closest + "\"?)" : "unknown key");
  }
}

const nlohmann::json* ContentObject::Find(std::string_view key) {
  // Recorded before the lookup, so an absent key can still be suggested for a misspelt one. The
  // search keeps a key listed once when Has is followed by a read.
  if (std::find(known_.begin(), known_.end(), key) == known_.end()) known_.emplace_back(key);
  if (!object_) return nullptr;
  auto it = object_->find(key);
  return it == object_->end() ? nullptr : &*it;
}

void ContentObject::Known(std::initializer_list<std::string_view> keys) {
  // Called only for its side effect of recording the key; the value is dropped.
  for (std::string_view k : keys) Find(k);
}

// An absent Required key comes back as null with `skip` false, so the reader's own null check is
// what reports "missing".
const nlohmann::json* ContentObject::Get(std::string_view key, Need need, bool& skip) {
  const json* v = Find(key);
  // Reads on an object that is already reported read nothing and report nothing more.
  skip = !object_ || (!v && need == Need::Optional);
  return v;
}

template <class Read>
bool ContentObject::ReadKey(std::string_view key, Need need, Read&& read) {
  bool skip = false;
  const json* v = Get(key, need, skip);
  if (skip) return false;
  // A true result means that `out` was written; a skipped, missing or bad value all give false.
  return read(v, at_ / std::string(key));
}

bool ContentObject::Number(std::string_view key, float& out, NumberRange range, Need need) {
  return ReadKey(key, need, [&](auto v, auto at) { return reader_.Number(v, at, out, range); });
}
bool ContentObject::Number(std::string_view key, double& out, NumberRange range, Need need) {
  return ReadKey(key, need, [&](auto v, auto at) { return reader_.Number(v, at, out, range); });
}
bool ContentObject::Integer(std::string_view key, int& out, IntRange range, Need need) {
  return ReadKey(key, need, [&](auto v, auto at) { return reader_.Integer(v, at, out, range); });
}
bool ContentObject::Bool(std::string_view key, bool& out, Need need) {
  return ReadKey(key, need, [&](auto v, auto at) { return reader_.Bool(v, at, out); });
}
bool ContentObject::Text(std::string_view key, std::string& out, Need need, bool allowEmpty) {
  return ReadKey(key, need, [&](auto v, auto at) { return reader_.Text(v, at, out, allowEmpty); });
}
bool ContentObject::Name(std::string_view key, std::string& out,
                         std::span<const std::string_view> names, Need need) {
  return ReadKey(key, need, [&](auto v, auto at) { return reader_.Name(v, at, out, names); });
}
bool ContentObject::Vec2(std::string_view key, glm::vec2& out, NumberRange range, Need need) {
  return ReadKey(key, need, [&](auto v, auto at) { return reader_.Vec2(v, at, out, range); });
}
bool ContentObject::Vec3(std::string_view key, glm::vec3& out, NumberRange range, Need need) {
  return ReadKey(key, need, [&](auto v, auto at) { return reader_.Vec3(v, at, out, range); });
}
bool ContentObject::Color(std::string_view key, glm::vec3& out, Need need) {
  return ReadKey(key, need, [&](auto v, auto at) { return reader_.Color(v, at, out); });
}
bool ContentObject::Color(std::string_view key, glm::vec4& out, Need need) {
  return ReadKey(key, need, [&](auto v, auto at) { return reader_.Color(v, at, out); });
}

const nlohmann::json* ContentObject::Array(std::string_view key, Need need,
                                           std::string_view items) {
  bool skip = false;
  const json* v = Get(key, need, skip);
  if (skip) return nullptr;
  // Only the container is checked here. Entries that are objects need a ContentObject each if
  // their own keys are to be checked.
  return reader_.Array(v, at_ / std::string(key), items);
}

ContentObject ContentObject::Object(std::string_view key, Need need, std::string_view shape) {
  bool skip = false;
  const json* v = Get(key, need, skip);
  // The null-pointer constructor would report "missing" for a key that is allowed to be absent,
  // hence the Absent one. Copying is deleted, so both returns have to construct the result in
  // place.
  if (skip) return ContentObject(reader_, Pointer(), Absent{});
  return ContentObject(reader_, v, at_ / std::string(key), shape);
}

}  // namespace eng
