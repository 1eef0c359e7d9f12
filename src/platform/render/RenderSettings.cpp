/*
 * Reset repeats the header's initial values by hand, so change both together.
 */
#include "platform/render/RenderSettings.h"

namespace eng {

void RenderSettings::Reset() {
  ambientColor = {0.35f, 0.38f, 0.45f};
  fogEnabled = false;
  fogColor = {0.62f, 0.70f, 0.78f};
  fogStart = 50.0f;
  fogEnd = 300.0f;
}

}  // namespace eng
