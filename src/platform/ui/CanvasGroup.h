// Fades a whole UI subtree at once: every graphic under it draws with its own alpha times the
// group's (nested groups multiply). The play controls take the player's chosen transparency
// this way without touching the colours their builder gave them.
#pragma once

#include "platform/Component.h"

namespace eng {

class CanvasGroup final : public Component {
  ENG_COMPONENT(CanvasGroup)
 public:
  float alpha = 1.0f;  // 0..1; values outside draw clamped
};

}  // namespace eng
