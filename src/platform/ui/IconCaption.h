// An icon beside a button's caption, the two centred together on the button. The caption's
// width is guessed from its length, so the pair moves whenever the caption changes: another
// language's word for PLAY is longer or shorter than the English one.
#pragma once

#include <glm/vec2.hpp>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {

class RectTransform;
class Text;

class IconCaption final : public Behaviour {
  ENG_COMPONENT(IconCaption)
 public:
  void LateUpdate() override;

  // Places icon and caption for the caption's text now.
  void Apply();

  Ref<RectTransform> icon;
  Ref<Text> caption;
  glm::vec2 buttonSize{0.0f};  // canvas units
  float iconSize = 0.0f;       // canvas units

 private:
  uint32_t laidOut_ = 0;  // the caption's version last placed for
  bool placed_ = false;
  int drawnSize_ = 0;  // the caption's drawn font size last placed for (the text size moves it)
};

}  // namespace eng
