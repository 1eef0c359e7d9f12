// Something a canvas draws (an image or a text). A graphic with raycastTarget is what catches
// touches: controls (buttons, sliders) need one on their object or a child to be pressed.
#pragma once

#include <glm/vec4.hpp>

#include "platform/ui/UIBehaviour.h"

namespace eng {

class RectTransform;

class Graphic : public UIBehaviour {
 public:
  // Adds a RectTransform when the builder gave the object none, as every graphic needs one.
  void Awake() override;
  // The state document: "color" as [r, g, b, a].
  void Describe(nlohmann::json& entry) const override;

  RectTransform* rectTransform() const;

  glm::vec4 color{1.0f};      // RGBA, 0..1
  bool raycastTarget = true;  // catches touches (texts default to false)

 protected:
  Graphic() = default;
};

}  // namespace eng
