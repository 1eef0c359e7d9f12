/*
 * Checks single JSON values against a type and a range, and words the problem when one does not
 * fit. The reads share a pattern: Missing deals with a null value first, then type and range are
 * tested, and only a value that passes everything is written to the output. Vec2 and Vec3 go
 * through Vector, which calls the float Number for each element, and the vec4 Color builds on the
 * vec3 one. The edit-distance helpers are static and stand apart from the reads; they serve
 * suggestions for misspelt names.
 */
#include "platform/content/ContentReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/Log.h"

namespace eng {

namespace {

using nlohmann::json;

// The number a value holds, or NaN when it is not a number (booleans are not numbers here).
double AsNumber(const json& v) {
  // NaN lets callers use one test for a wrong type and a bad number, since it fails both isfinite
  // and any range comparison.
  return v.is_number() ? v.get<double>() : std::nan("");
}

std::string NamesText(std::span<const std::string_view> names) {
  std::string s;
  for (size_t i = 0; i < names.size(); ++i) {
    // The last name is joined with "or" and the earlier ones with commas: three names read as "a",
    // "b" or "c", two as "a" or "b".
    if (i > 0) s += i + 1 == names.size() ? " or " : ", ";
    s += "\"" + std::string(names[i]) + "\"";
  }
  return s;
}

}  // namespace

std::optional<json> ContentReader::Open(const std::filesystem::path& file) {
  auto text = problems_.Read(file);
  if (!text) return std::nullopt;
  return problems_.Parse(*text);
}

// Levenshtein distance with one row in place of the full table. After pass i, row[j] is the cost
// of turning the first i characters of `a` into the first j of `b`, so "sped" to "speed" ends at
// 1. It counts bytes, so a letter stored as several bytes can cost more than one edit.
size_t ContentReader::Distance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  // Turning an empty word into the first j characters takes j inserts.
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // Saved before row[j] is overwritten, because the next column needs the previous pass's
      // value as its diagonal.
      const size_t above = row[j];
      // The casts matter: tolower is undefined for a negative char, which non-ASCII bytes can be.
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

size_t ContentReader::LikelyDistance(std::string_view word) {
  // A third of the length, held between 1 and 2: "hp" gives 0 and is raised to 1, "speed" gives 1,
  // "health" gives 2, and twelve letters give 4, which is cut to 2.
  return std::max<size_t>(1, std::min<size_t>(2, word.size() / 3));
}

std::optional<std::string_view> ContentReader::Likely(std::string_view word,
                                                      std::span<const std::string_view> names) {
  std::optional<std::string_view> closest;
  // Starts one past the limit so that a name exactly at the limit qualifies. The strict comparison
  // below keeps the earlier name on a tie.
  size_t best = LikelyDistance(word) + 1;
  for (std::string_view n : names)
    if (size_t d = Distance(word, n); d < best) best = d, closest = n;
  return closest;
}

std::string ContentReader::Show(double v) {
  return Log::Number(v);
}

std::string ContentReader::NumberWanted(NumberRange range, bool whole) {
  const bool low = std::isfinite(range.min), high = std::isfinite(range.max);
  const std::string kind = whole ? "a whole number" : "a number";
  // An excluded minimum only matters when it is finite. With bounds 0 and 10 this reads "must be a
  // number above 0, up to 10"; without an upper bound it is "must be greater than 0".
  if (range.aboveMin && low)
    return high ? "must be " + kind + " above " + Show(range.min) + ", up to " + Show(range.max)
                : "must be greater than " + Show(range.min);
  if (low && high) return "must be " + kind + " from " + Show(range.min) + " to " + Show(range.max);
  // "finite" is said only where a side is open, since two finite bounds already rule out infinity.
  const std::string finite = whole ? kind : "a finite number";
  if (low) return "must be " + finite + ", " + Show(range.min) + " or more";
  if (high) return "must be " + finite + ", " + Show(range.max) + " or less";
  return "must be " + finite;
}

bool ContentReader::Missing(const json* value, const Pointer& at) {
  if (value) return false;
  Problem(at, "missing");
  return true;
}

bool ContentReader::Number(const json* value, const Pointer& at, double& out, NumberRange range) {
  if (Missing(value, at)) return false;
  const double v = AsNumber(*value);
  // isfinite also catches the NaN that AsNumber gives for a string or boolean, so a wrong type and
  // a number out of range get the same message.
  if (!std::isfinite(v) || v < range.min || v > range.max || (range.aboveMin && v == range.min)) {
    Problem(at, NumberWanted(range, false));
    return false;
  }
  out = v;
  return true;
}

bool ContentReader::Number(const json* value, const Pointer& at, float& out, NumberRange range) {
  // A double beyond float range would become infinity in the conversion.
  constexpr double kFloatMax = std::numeric_limits<float>::max();
  if (Missing(value, at)) return false;
  const double v = AsNumber(*value);
  // The bounds are compared as doubles, before narrowing. As a float, 0.1 becomes slightly larger
  // than the double 0.1, so a value equal to a maximum of 0.1 would be refused if it were
  // converted first.
  if (!std::isfinite(v) || std::fabs(v) > kFloatMax || v < range.min || v > range.max ||
      (range.aboveMin && v == range.min)) {
    Problem(at, NumberWanted(range, false));
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

bool ContentReader::Integer(const json* value, const Pointer& at, int& out, IntRange range) {
  if (Missing(value, at)) return false;
  // Bounds wider than int are narrowed to it, so the cast at the end cannot lose anything.
  const long long min = std::max<long long>(range.min, std::numeric_limits<int>::min());
  const long long max = std::min<long long>(range.max, std::numeric_limits<int>::max());
  // An unsigned value past long long's range reads as a large number, never as a wrapped one.
  const bool whole = value->is_number_integer() &&
                     !(value->is_number_unsigned() &&
                       value->get<unsigned long long>() >
                           static_cast<unsigned long long>(std::numeric_limits<long long>::max()));
  // `whole` has to be tested first: get on a string would throw. A number written as 3.0 is stored
  // as floating point and is refused too.
  if (!whole || value->get<long long>() < min || value->get<long long>() > max) {
    // A bound left at int's own limit is shown as open, so the default range reads "must be a
    // whole number" and a minimum of 0 reads "must be a whole number, 0 or more".
    NumberRange shown{range.min == std::numeric_limits<int>::min() ? -INFINITY : double(range.min),
                      range.max == std::numeric_limits<int>::max() ? INFINITY : double(range.max)};
    Problem(at, NumberWanted(shown, true));
    return false;
  }
  out = static_cast<int>(value->get<long long>());
  return true;
}

bool ContentReader::Bool(const json* value, const Pointer& at, bool& out) {
  if (Missing(value, at)) return false;
  if (!value->is_boolean()) {
    Problem(at, "must be true or false");
    return false;
  }
  out = value->get<bool>();
  return true;
}

bool ContentReader::Text(const json* value, const Pointer& at, std::string& out, bool allowEmpty) {
  if (Missing(value, at)) return false;
  // get_ref throws on any other type, so the string test must come first. Only "" counts as empty;
  // a string of spaces passes.
  if (!value->is_string() || (!allowEmpty && value->get_ref<const std::string&>().empty())) {
    Problem(at, allowEmpty ? "must be a string" : "must be a non-empty string");
    return false;
  }
  out = value->get<std::string>();
  return true;
}

bool ContentReader::Name(const json* value, const Pointer& at, std::string& out,
                         std::span<const std::string_view> names) {
  if (Missing(value, at)) return false;
  if (value->is_string())
    for (std::string_view n : names)
      if (value->get_ref<const std::string&>() == n) {
        out = std::string(n);
        return true;
      }
  // Reached both for a value that is not a string and for a string that matches no name.
  Problem(at, "must be " + NamesText(names));
  return false;
}

bool ContentReader::Vector(const json* value, const Pointer& at, std::span<float> out,
                           NumberRange range) {
  if (Missing(value, at)) return false;
  if (!value->is_array() || value->size() != out.size()) {
    Problem(at, "must be an array of " + std::to_string(out.size()) + " numbers");
    return false;
  }
  // Every element is checked, so a vector with two bad numbers shows both.
  float read[4];
  bool ok = true;
  // Number stands to the left of && so that it still runs after an earlier failure. In [1, "x",
  // null] both index 1 and index 2 are reported.
  for (size_t i = 0; i < out.size(); ++i) ok = Number(&(*value)[i], at / i, read[i], range) && ok;
  if (ok) std::copy(read, read + out.size(), out.begin());
  return ok;
}

bool ContentReader::Vec2(const json* value, const Pointer& at, glm::vec2& out, NumberRange range) {
  // Treats x and y as two neighbouring floats, which relies on glm storing a vector's components
  // in order without gaps.
  return Vector(value, at, std::span<float>(&out.x, 2), range);
}

bool ContentReader::Vec3(const json* value, const Pointer& at, glm::vec3& out, NumberRange range) {
  return Vector(value, at, std::span<float>(&out.x, 3), range);
}

bool ContentReader::Color(const json* value, const Pointer& at, glm::vec3& out) {
  if (Missing(value, at)) return false;
  auto inside = [](const json& c) {
    const double v = AsNumber(c);
    return v >= 0 && v <= 1;  // false for NaN
  };
  // Unlike Vector, this gives one problem for the whole color however many channels are wrong.
  // [255, 0, 0] is refused, as channels run from 0 to 1. The size test guards the indexing below.
  if (!value->is_array() || value->size() != 3 ||
      !std::all_of(value->begin(), value->end(), inside)) {
    Problem(at, "must be [r, g, b] with each from 0 to 1");
    return false;
  }
  out = glm::vec3((*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>());
  return true;
}

bool ContentReader::Color(const json* value, const Pointer& at, glm::vec4& out) {
  // A separate copy, so `out` changes only on success. Its earlier alpha is then replaced by 1,
  // and a four-element array is refused by the call below.
  glm::vec3 rgb(out);
  if (!Color(value, at, rgb)) return false;
  out = glm::vec4(rgb, 1.0f);
  return true;
}

const nlohmann::json* ContentReader::Array(const json* value, const Pointer& at,
                                           std::string_view items) {
  if (Missing(value, at)) return nullptr;
  if (!value->is_array()) {
    Problem(at, items.empty() ? "must be an array" : "must be an array of " + std::string(items));
    return nullptr;
  }
  // Points into the caller's document, so it is valid only as long as that is. An empty array is
  // returned like any other, and the entries are not checked.
  return value;
}

}  // namespace eng
