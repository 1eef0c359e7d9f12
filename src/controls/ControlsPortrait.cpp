#include "controls/ControlsPortrait.h"

#include "controls/DragWindow.h"
#include "platform/Accessibility.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/input/Screen.h"

void ControlsPortrait::Add(int index, glm::vec2 portrait) {
  UICustomization* e = editor.Get();
  if (!e || index < 0 || static_cast<size_t>(index) >= e->uiButtons.size()) return;
  const VectorPosition& home = e->uiButtons[static_cast<size_t>(index)].vectorPosition;
  entries_.push_back({index, {home.x, home.y}, portrait});
  applied_ = false;
}

namespace {

// The width, in its own units, of the element `rect` is laid out in.
float ParentWidth(const eng::RectTransform& rect) {
  const eng::GameObject* parent = rect.gameObject().parent();
  const auto* p = parent ? parent->GetComponent<eng::RectTransform>() : nullptr;
  return p ? p->rect().width() : 0.0f;
}

// `home` (from the rect's anchor) of the same rect mirrored left to right in its parent: the
// stick moves to the right corner, the buttons to the left, at the same distance from the edge.
glm::vec2 Mirrored(const eng::RectTransform& rect, glm::vec2 home) {
  const float w = ParentWidth(rect), a = rect.anchorMin.x;
  const float size = rect.sizeDelta.x;
  return {(1.0f - 2.0f * a) * w - home.x - (1.0f - 2.0f * rect.pivot.x) * size, home.y};
}

}  // namespace

void ControlsPortrait::Apply() {
  const bool tall = eng::Screen::height() > eng::Screen::width();
  const bool mirror = eng::Accessibility::leftHanded;
  UICustomization* e = editor.Get();
  // A mirrored place depends on the width it is mirrored in, which a resize changes.
  const eng::RectTransform* first =
      e && !e->uiButtons.empty() ? e->uiButtons.front().controllButton.Get() : nullptr;
  const float width = mirror && first ? ParentWidth(*first) : 0.0f;
  if (applied_ && tall == portrait_ && mirror == mirrored_ && width == width_) return;
  if (!e) return;
  applied_ = true;
  portrait_ = tall;
  mirrored_ = mirror;
  width_ = width;
  for (eng::Ref<eng::PortraitLayout>& canvas : canvases)
    if (eng::PortraitLayout* c = canvas.Get()) c->Apply();
  const bool stored = eng::PlayerPrefs::GetInt("IsPositionChanged", 0) == 1;
  for (const Entry& entry : entries_) {
    if (static_cast<size_t>(entry.index) >= e->uiButtons.size()) continue;
    UIButtons& b = e->uiButtons[static_cast<size_t>(entry.index)];
    glm::vec2 home = tall ? entry.portrait : entry.landscape;
    if (const eng::RectTransform* control = b.controllButton.Get(); mirror && control)
      home = Mirrored(*control, home);
    // RESET goes to the default of the shape the screen has, mirrored for the left hand.
    b.vectorPosition = {home.x, home.y, 0.0f};
    for (eng::RectTransform* rect : {b.controllButton.Get(), b.dragableButton.Get()}) {
      if (!rect) continue;
      if (!stored) rect->anchoredPosition = home;
      // A layout saved in the other shape may reach past this one's edges.
      DragWindow::KeepOnScreen(*rect);
    }
  }
  // The look area is the half of the screen the stick leaves free; a stored layout keeps the
  // right half, as the player's own layout was made over it.
  if (eng::RectTransform* look = lookZone.Get()) {
    const bool left = mirror && !stored;
    look->anchorMin.x = left ? 0.0f : 0.5f;
    look->anchorMax.x = left ? 0.5f : 1.0f;
  }
}

ENG_NO_OPS(ControlsPortrait)
