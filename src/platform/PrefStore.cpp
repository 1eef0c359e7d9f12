/*
 * Maps a value to its type tag and a tag to its name. TypeOf's case numbers follow the order of
 * PrefValue's alternatives.
 */
#include "platform/PrefStore.h"

namespace eng {

PrefType TypeOf(const PrefValue& value) {
  switch (value.index()) {
    case 0:
      return PrefType::Int;
    case 1:
      return PrefType::Float;
    default:
      return PrefType::String;
  }
}

std::string_view PrefTypeName(PrefType type) {
  switch (type) {
    case PrefType::Int:
      return "int";
    case PrefType::Float:
      return "float";
    case PrefType::String:
      return "string";
  }
  return "string";
}

}  // namespace eng
