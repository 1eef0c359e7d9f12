// The game's shared statics by "Class.member" (for example "Constants.selectedLevel"), read by
// the automation driver's state document. Game code registers a getter once at start.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Ops.h"

namespace eng {

class Statics {
 public:
  using Getter = std::function<OpValue()>;
  // Registering a name again replaces its getter.
  static void Register(std::string_view name, Getter getter);
  static const std::vector<std::pair<std::string, Getter>>& All();
  static void Clear();
};

}  // namespace eng
