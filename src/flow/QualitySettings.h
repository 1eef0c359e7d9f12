// The quality change and highlight steps shared by the main menu and the two settings panels,
// and the one place where a stored or passed quality level is brought into 0..2.
#pragma once

#include <span>
#include <string_view>

#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace quality_settings {

constexpr int kLevels = 3;

// `level` held to 0..2. Outside values come from the store or a driver call and would index
// past the three highlight images; each is a warning naming `who`.
int Nearest(int level, std::string_view who);
// Engine quality ← level, scenery draw distance ← drawDistance, stored Quality ← level.
void Apply(int level, float drawDistance);
// Every image invisible white, then btns[level] opaque white; missing images are skipped.
void Highlight(std::span<const eng::Ref<eng::Image>> btns, int level);
void SetVisible(eng::Image* image, bool visible);
// A settings switch: its caption "ON" or "OFF" and its face lit or quiet; either may be null.
void ShowSwitch(eng::Text* caption, eng::Image* face, bool on, glm::vec4 onColor,
                glm::vec4 offColor);

}  // namespace quality_settings
