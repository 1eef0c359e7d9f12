/*
 * Gives a drawn element the layout rect it needs on waking, looks that component up anew on each
 * request, and reports the colour.
 */
#include "platform/ui/Graphic.h"

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace eng {

void Graphic::Awake() {
  if (!rectTransform()) gameObject().AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
  return gameObject().GetComponent<RectTransform>();
}

void Graphic::Describe(nlohmann::json& entry) const {
  UIBehaviour::Describe(entry);
  entry["color"] = {color.r, color.g, color.b, color.a};
}

}  // namespace eng
