// A canvas laid out as a portrait screen of its own: while the screen is taller than wide the
// canvas takes a portrait reference resolution and each element added here its portrait place
// (and size and scale where given); back in landscape each gets its landscape ones again.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"

namespace eng {

// Hazard: the landscape place is read when an element is added, so add it after the builder
// has placed it. Elements whose scale other code sets (a picked level tile) must not be given
// a portrait scale here: the two would fight.
class PortraitLayout final : public Behaviour {
  ENG_COMPONENT(PortraitLayout)
 public:
  void Start() override { Apply(); }
  // After every Update, before the frame is drawn, so a resized window shows the right layout.
  void LateUpdate() override { Apply(); }

  struct Place {
    glm::vec2 position{0.0f};
    std::optional<glm::vec2> size;  // unset: as in landscape
    std::optional<float> scale;     // unset: left alone
  };
  void Add(RectTransform& rect, Place portrait);
  // Lays the canvas out for the screen's present shape now (tests call it after a resize).
  void Apply();
  bool portrait() const { return portrait_; }

  glm::vec2 portraitReference{1080.0f, 1920.0f};  // canvas units while in portrait

 private:
  struct Entry {
    Ref<RectTransform> rect;
    Place landscape;
    Place portrait;
  };
  std::vector<Entry> entries_;
  std::optional<glm::vec2> landscapeReference_;
  bool applied_ = false;
  bool portrait_ = false;
};

}  // namespace eng
