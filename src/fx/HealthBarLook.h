// What tells a health bar apart without its colour, while the colour-blind setting is on: an
// enemy's fill carries diagonal stripes, the player's is cut into notched segments in a colour
// of its own and wears a heart. Put it on the bar; it follows the setting in the same frame.
#pragma once

#include <glm/vec4.hpp>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"

class HealthBarLook final : public eng::Behaviour {
  ENG_COMPONENT(HealthBarLook)
 public:
  void Start() override { Apply(); }
  void LateUpdate() override;
  // The state document: "bar_pattern", "stripes", "notches" or "none" as drawn now.
  void Describe(nlohmann::json& entry) const override;

  enum class Pattern { Stripes, Notches };

  eng::Ref<eng::Image> fill;  // the bar's fill
  Pattern pattern = Pattern::Stripes;
  eng::Ref<eng::GameObject> marks;       // notches, icons: shown only while patterned; may be null
  eng::Ref<eng::GameObject> plainMarks;  // shown only while not (the "HP" caption); may be null
  glm::vec4 patternColor{0.0f};          // the fill's colour while patterned; alpha 0 keeps its own

 private:
  void Apply();
  bool applied_ = false;
  bool patterned_ = false;
  glm::vec4 plainColor_{1.0f};
};
