/*
 * Gives a bar its patterned or plain look at the start, then again only when the accessibility
 * flag differs from the one last applied.
 */
#include "fx/HealthBarLook.h"

#include <nlohmann/json.hpp>

#include "platform/Accessibility.h"

void HealthBarLook::LateUpdate() {
  if (!applied_ || patterned_ != eng::Accessibility::patternedBars) Apply();
}

void HealthBarLook::Apply() {
  eng::Image* f = fill.Get();
  // Taken once, before the first recolouring; a later read could pick up patternColor and lose the
  // colour to return to.
  if (!applied_ && f) plainColor_ = f->color;
  applied_ = true;
  patterned_ = eng::Accessibility::patternedBars;
  if (f) {
    f->sprite = patterned_ && pattern == Pattern::Stripes ? "stripes" : "";
    if (patternColor.a > 0.0f) f->color = patterned_ ? patternColor : plainColor_;
  }
  if (eng::GameObject* m = marks.Get()) m->SetActive(patterned_);
  if (eng::GameObject* m = plainMarks.Get()) m->SetActive(!patterned_);
}

void HealthBarLook::Describe(nlohmann::json& entry) const {
  Behaviour::Describe(entry);
  entry["bar_pattern"] = !patterned_ ? "none" : pattern == Pattern::Stripes ? "stripes" : "notches";
}

ENG_NO_OPS(HealthBarLook)
