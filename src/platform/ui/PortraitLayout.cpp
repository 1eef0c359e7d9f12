/*
 * Switches a canvas and its listed elements between two sets of places when the screen turns.
 * Apply runs each LateUpdate but returns early until the shape changes or Add brings a new
 * element.
 */
#include "platform/ui/PortraitLayout.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"

namespace eng {

void PortraitLayout::Add(RectTransform& rect, Place portrait) {
  Place landscape{rect.anchoredPosition, rect.sizeDelta, std::nullopt};
  if (portrait.scale) landscape.scale = rect.transform().localScale.x;
  entries_.push_back({Ref<RectTransform>(&rect), landscape, portrait});
  // Makes the next Apply place the new element even if the screen has not turned.
  applied_ = false;
}

void PortraitLayout::Apply() {
  const bool tall = Screen::height() > Screen::width();
  if (applied_ && tall == portrait_) return;
  applied_ = true;
  portrait_ = tall;
  if (auto* canvas = gameObject().GetComponent<Canvas>()) {
    // Saved once, before the first overwrite; a later read could pick up the portrait value.
    if (!landscapeReference_) landscapeReference_ = canvas->referenceResolution;
    canvas->referenceResolution = tall ? portraitReference : *landscapeReference_;
  }
  for (Entry& e : entries_) {
    RectTransform* rt = e.rect.Get();
    if (!rt) continue;
    const Place& p = tall ? e.portrait : e.landscape;
    rt->anchoredPosition = p.position;
    if (p.size) rt->sizeDelta = *p.size;
    if (p.scale) rt->transform().localScale = glm::vec3(*p.scale);
  }
}

ENG_NO_OPS(PortraitLayout)

}  // namespace eng
