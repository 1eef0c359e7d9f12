// Typed reads of content values, each with its range, reporting every bad value once through
// ContentProblems as "file: JSON pointer: problem", so every loader's lines read alike.
#pragma once

#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "platform/ContentProblems.h"
#include "platform/content/ContentResult.h"

namespace eng {

// Bounds of a number, inclusive unless `aboveMin`. The default takes any finite value its
// type holds.
struct NumberRange {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool aboveMin = false;  // min itself is refused ("must be greater than 0")
};

// Inclusive bounds of a whole number; the default takes any value an int holds.
struct IntRange {
  long long min = std::numeric_limits<int>::min();
  long long max = std::numeric_limits<int>::max();
};

class ContentReader {
 public:
  using json = nlohmann::json;
  using Pointer = json::json_pointer;

  explicit ContentReader(ContentProblems& problems) : problems_(problems) {}

  ContentProblems& problems() { return problems_; }
  void Problem(const Pointer& at, std::string_view what) { problems_.Problem(at, what); }

  // The file's document, or nullopt after one problem at the root: unreadable, or not JSON
  // (with the line and column of the error).
  std::optional<json> Open(const std::filesystem::path& file);

  // Each read takes the value (null: the key is missing) and where it sits, and either stores
  // the value and returns true or reports one problem, leaves `out` alone and returns false.
  // A number too large for its type (1e400, or 1e39 for a float) is out of range like any other.
  bool Number(const json* value, const Pointer& at, float& out, NumberRange range = {});
  bool Number(const json* value, const Pointer& at, double& out, NumberRange range = {});
  bool Integer(const json* value, const Pointer& at, int& out, IntRange range = {});
  bool Bool(const json* value, const Pointer& at, bool& out);
  // `allowEmpty` false refuses "" (names, paths); ids that may be blank pass true.
  bool Text(const json* value, const Pointer& at, std::string& out, bool allowEmpty = false);
  // One of a fixed set of names, letter for letter.
  bool Name(const json* value, const Pointer& at, std::string& out,
            std::span<const std::string_view> names);
  // An array of exactly out.size() numbers, each in `range`.
  bool Vector(const json* value, const Pointer& at, std::span<float> out, NumberRange range = {});
  bool Vec2(const json* value, const Pointer& at, glm::vec2& out, NumberRange range = {});
  bool Vec3(const json* value, const Pointer& at, glm::vec3& out, NumberRange range = {});
  // [r, g, b], each from 0 to 1; the vec4 form keeps alpha 1.
  bool Color(const json* value, const Pointer& at, glm::vec3& out);
  bool Color(const json* value, const Pointer& at, glm::vec4& out);
  // The array itself (null after a problem), for loaders that walk its entries; `items` names
  // them in the problem ("must be an array of level rows").
  const json* Array(const json* value, const Pointer& at, std::string_view items = {});

  // What a reader's value holds after a problem: nothing (a table: a caller never holds a half
  // read one), or what read well (content other files are checked against, so one bad entry is
  // one problem and not one more for every entry elsewhere that names it).
  enum class OnProblem { Clear, Keep };

  // The whole frame of a content reader, from a file or from a text: `read(document, reader)`
  // gives the value, every problem on the way is an error of the result. `source` names the
  // file in the errors (empty: the path as given).
  template <class Read>
  static auto LoadTable(const std::filesystem::path& file, std::string_view source, Read read,
                        OnProblem onProblem = OnProblem::Clear) {
    ContentProblems problems(source.empty() ? file.string() : std::string(source));
    ContentReader r(problems);
    ContentResult<std::invoke_result_t<Read&, const json&, ContentReader&>> result;
    if (auto doc = r.Open(file)) result.value = read(*doc, r);
    return Finish(std::move(result), problems, onProblem);
  }
  template <class Read>
  static auto LoadTable(const std::filesystem::path& file, Read read) {
    return LoadTable(file, {}, read);
  }
  template <class Read>
  static auto ParseTable(std::string_view text, std::string_view source, Read read,
                         OnProblem onProblem = OnProblem::Clear) {
    ContentProblems problems(source);
    ContentReader r(problems);
    ContentResult<std::invoke_result_t<Read&, const json&, ContentReader&>> result;
    if (auto doc = problems.Parse(text)) result.value = read(*doc, r);
    return Finish(std::move(result), problems, onProblem);
  }

  // Edits (insert, delete or replace; case does not count) from one name to another.
  static size_t Distance(std::string_view a, std::string_view b);
  // How many edits still make a likely misspelling of `word`: 1, or 2 for longer words.
  static size_t LikelyDistance(std::string_view word);
  // The name of `names` that `word` most likely misspells, if one is that close.
  static std::optional<std::string_view> Likely(std::string_view word,
                                                std::span<const std::string_view> names);

  // How a bound reads in a problem line: 0.05, 1000, -0.001.
  static std::string Show(double v);
  // "must be a number from 0 to 1", "must be a finite number, 0 or more", ...
  static std::string NumberWanted(NumberRange range, bool whole);

 private:
  template <class T>
  static ContentResult<T> Finish(ContentResult<T> result, ContentProblems& problems,
                                 OnProblem onProblem) {
    if (!problems.empty() && onProblem == OnProblem::Clear) result.value = T{};
    result.errors = problems.TakeErrors();
    return result;
  }
  bool Missing(const json* value, const Pointer& at);
  ContentProblems& problems_;
};

}  // namespace eng
