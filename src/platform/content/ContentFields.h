// A table of an object's fields (key, member, range), read in one call, so a loader lists what
// a row holds once instead of writing a read per key.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/content/ContentObject.h"

namespace eng {

// Describes one member of T as a table row and reads a whole table of such rows from a
// ContentObject. The static makers pair a JSON key with a pointer to member and set only the
// limits that kind of field uses; ReadFields then visits the pointer, and the member's type
// selects the matching typed read. Nothing is returned: failures go to the object's reader, while
// the fields that read well are already stored in the result.
template <class T>
struct ContentField {
  enum class Kind { Value, Color };
  using Member = std::variant<float T::*, int T::*, bool T::*, std::string T::*, glm::vec2 T::*,
                              glm::vec3 T::*, glm::vec4 T::*>;

  std::string_view key;
  Member member;
  // Limits for Number, Vec2 and Vec3 rows, applied to each component of a vector. Integer rows use
  // `ints` instead, and the remaining makers leave both at their defaults.
  NumberRange range{};
  IntRange ints{};
  Need need = Need::Required;
  // Settles what the type cannot: a glm::vec3 member may be a plain vector or a color. ReadFields
  // looks at it for that type alone.
  Kind kind = Kind::Value;

  static constexpr ContentField Number(std::string_view key, float T::*m, NumberRange r = {},
                                       Need n = Need::Required) {
    return {key, m, r, {}, n};
  }
  static constexpr ContentField Integer(std::string_view key, int T::*m, IntRange r = {},
                                        Need n = Need::Required) {
    return {key, m, {}, r, n};
  }
  static constexpr ContentField Bool(std::string_view key, bool T::*m, Need n = Need::Required) {
    return {key, m, {}, {}, n};
  }
  static constexpr ContentField Text(std::string_view key, std::string T::*m,
                                     Need n = Need::Required) {
    return {key, m, {}, {}, n};
  }
  static constexpr ContentField Vec2(std::string_view key, glm::vec2 T::*m, NumberRange r = {},
                                     Need n = Need::Required) {
    return {key, m, r, {}, n};
  }
  static constexpr ContentField Vec3(std::string_view key, glm::vec3 T::*m, NumberRange r = {},
                                     Need n = Need::Required) {
    return {key, m, r, {}, n};
  }
  // A template so that one maker serves both glm::vec3 and glm::vec4 members.
  template <class C>
  static constexpr ContentField Color(std::string_view key, C T::*m, Need n = Need::Required) {
    return {key, m, {}, {}, n, Kind::Color};
  }
};

// Reads every field of `fields` from `object` into `out`; each bad or missing one is a problem,
// and the keys count as known.
template <class T>
void ReadFields(ContentObject& object, std::span<const ContentField<T>> fields, T& out) {
  for (const ContentField<T>& f : fields) {
    std::visit(
        [&](auto member) {
          // Refers to the member inside `out` itself, so a field whose read fails or is skipped
          // keeps the value it had before the call.
          auto& target = out.*member;
          using V = std::remove_reference_t<decltype(target)>;
          if constexpr (std::is_same_v<V, float>)
            object.Number(f.key, target, f.range, f.need);
          else if constexpr (std::is_same_v<V, int>)
            object.Integer(f.key, target, f.ints, f.need);
          else if constexpr (std::is_same_v<V, bool>)
            object.Bool(f.key, target, f.need);
          else if constexpr (std::is_same_v<V, std::string>)
            object.Text(f.key, target, f.need);
          else if constexpr (std::is_same_v<V, glm::vec2>)
            object.Vec2(f.key, target, f.range, f.need);
          else if constexpr (std::is_same_v<V, glm::vec3>)
            f.kind == ContentField<T>::Kind::Color ? object.Color(f.key, target, f.need)
                                                   : object.Vec3(f.key, target, f.range, f.need);
          else
            object.Color(f.key, target, f.need);
        },
        f.member);
  }
}

}  // namespace eng
