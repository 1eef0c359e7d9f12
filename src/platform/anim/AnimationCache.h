// The animation library as bytes and back, for the parsed-content cache: a library that read
// well is kept in this form so a later start skips the JSON of data/anim. Decoding checks every
// count, index and name against what the bytes hold, so a damaged cache is refused, never
// followed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/anim/AnimationLibrary.h"

namespace eng {

class AnimationCache {
 public:
  // Empty when the library holds what the form cannot keep (an event argument other than an
  // int, a float or a text, which content never gives).
  static std::string Encode(const AnimationLibrary& library);
  // The library the bytes hold, or nullopt when they are not a whole, sound encoding.
  static std::optional<AnimationLibrary> Decode(std::string_view bytes);
};

}  // namespace eng
