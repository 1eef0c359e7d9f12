/*
 * Brings a quality level into range, applies it to the engine, the draw distance and the store,
 * and shows it through the alpha of a row of images.
 */
#include "flow/QualitySettings.h"

#include <algorithm>
#include <string>

#include "core/Constants.h"
#include "fx/DistanceDrawByLayer.h"
#include "platform/Log.h"
#include "platform/Quality.h"

namespace quality_settings {

int Nearest(int level, std::string_view who) {
  // For example 7 becomes 2 and -1 becomes 0, each with a warning; 0 to 2 pass silently.
  const int held = std::clamp(level, 0, kLevels - 1);
  if (held != level)
    eng::Log::Warning(std::string(who) + ": quality " + std::to_string(level) +
                      " is outside 0..2; using " + std::to_string(held));
  return held;
}

// Does not check the level, so callers pass it through Nearest first.
void Apply(int level, float drawDistance) {
  eng::Quality::SetQualityLevel(level);
  DistanceDrawByLayer::roomPropsLayer = drawDistance;
  Constants::SetQuality(level);
}

void SetVisible(eng::Image* image, bool visible) {
  if (image) image->color = {1.0f, 1.0f, 1.0f, visible ? 1.0f : 0.0f};
}

void ShowSwitch(eng::Text* caption, eng::Image* face, bool on, glm::vec4 onColor,
                glm::vec4 offColor) {
  if (caption) caption->SetText(on ? "ON" : "OFF");
  if (face) face->color = on ? onColor : offColor;
}

void Highlight(std::span<const eng::Ref<eng::Image>> btns, int level) {
  for (size_t i = 0; i < btns.size() && i < kLevels; ++i) SetVisible(btns[i].Get(), false);
  // The list may be shorter than the number of levels: level 2 with two images leaves both hidden.
  if (level >= 0 && static_cast<size_t>(level) < btns.size()) SetVisible(btns[level].Get(), true);
}

}  // namespace quality_settings
