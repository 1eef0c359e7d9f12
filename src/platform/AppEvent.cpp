/*
 * Converts app events to names and back through one table.
 */
#include "platform/AppEvent.h"

namespace eng {
namespace {

// Indexed by enum value: the order must follow AppEvent, and a new event also needs the search
// loop's bound raised.
constexpr const char* kNames[] = {"will_enter_background", "did_enter_background",
                                  "will_enter_foreground", "did_enter_foreground", "low_memory"};

}  // namespace

const char* AppEventName(AppEvent event) {
  return kNames[static_cast<int>(event)];
}

std::optional<AppEvent> AppEventFromName(std::string_view name) {
  for (int i = 0; i < 5; ++i)
    if (name == kNames[i]) return static_cast<AppEvent>(i);
  return std::nullopt;
}

}  // namespace eng
