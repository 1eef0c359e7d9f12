/*
 * Keeps the current level, 1 until set, and announces each accepted one.
 */
#include "platform/Quality.h"

#include <algorithm>
#include <string>

#include "platform/EngineEvents.h"
#include "platform/Log.h"

namespace eng {
namespace {
int g_level = 1;
}

int Quality::GetQualityLevel() {
  return g_level;
}

void Quality::SetQualityLevel(int level) {
  int clamped = std::clamp(level, 0, kLevels - 1);
  if (clamped != level)
    Log::Warning("Quality level " + std::to_string(level) + " is not 0 to 2; using " +
                 std::to_string(clamped));
  g_level = clamped;
  // Sent even when the level is unchanged, with the clamped value: 5 arrives as 2.
  EngineEvents::QualitySet(clamped);
}

}  // namespace eng
