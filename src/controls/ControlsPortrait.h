// The touch controls' default places on a portrait screen, where a thumb holds the phone at the
// bottom, and for the left hand: while no layout is stored each control and its copy in the
// layout editor move to the default of the screen's present shape, mirrored left to right with
// the left-handed setting; a stored layout wins in both shapes, kept on screen as it was made.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "controls/UICustomization.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/ui/PortraitLayout.h"

class ControlsPortrait final : public eng::Behaviour {
  ENG_COMPONENT(ControlsPortrait)
 public:
  void Start() override { Apply(); }
  // After every Update, before the frame is drawn, so a turned phone shows the right places.
  void LateUpdate() override { Apply(); }

  // Gives the editor's control `index` its portrait default (canvas units from its anchor); the
  // landscape default is the editor's home for it when this is called.
  void Add(int index, glm::vec2 portrait);
  // Places the controls for the screen's present shape now (tests call it after a resize).
  void Apply();
  bool portrait() const { return portrait_; }

  eng::Ref<UICustomization> editor;
  // The canvases whose reference resolution the places are in: laid out first, so a stored
  // layout is kept on the screen in the units it is drawn in.
  std::vector<eng::Ref<eng::PortraitLayout>> canvases;
  eng::Ref<eng::RectTransform> lookZone;  // its half of the screen follows the stick's

 private:
  struct Entry {
    int index = 0;
    glm::vec2 landscape{0.0f};
    glm::vec2 portrait{0.0f};
  };
  std::vector<Entry> entries_;
  bool applied_ = false;
  bool portrait_ = false;
  bool mirrored_ = false;
  float width_ = 0.0f;  // of the controls' parent when mirrored: a resize mirrors again
};
