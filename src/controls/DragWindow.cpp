/*
 * Handles presses and drags on a control's replica in the layout editor. A press makes the replica
 * the editor's selection and shows its size and transparency on the sliders; a drag moves it and
 * then brings it back inside the canvas. KeepOnScreen holds no state and also serves code that
 * places controls without a drag.
 */
#include "controls/DragWindow.h"

#include "controls/UICustomization.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Slider.h"

// Each search runs only for a target still unset, so what SetTargets gave earlier is kept.
void DragWindow::Awake() {
  eng::GameObject* parent = gameObject().parent();
  if (!dragRectTransform && parent) dragRectTransform = parent->GetComponent<eng::RectTransform>();
  for (eng::GameObject* o = parent; !canvas && o; o = o->parent())
    canvas = o->GetComponent<eng::Canvas>();
}

void DragWindow::SetTargets(eng::Ref<eng::RectTransform> replica, eng::Ref<eng::Canvas> c) {
  dragRectTransform = replica;
  canvas = c;
}

// Child 0 of the replica is the highlight.
void DragWindow::ShowHighlight(bool visible) const {
  eng::RectTransform* replica = dragRectTransform.Get();
  if (replica && replica->transform().childCount() > 0)
    replica->transform().GetChild(0).gameObject().SetActive(visible);
}

bool DragWindow::OnPointerDown(eng::PointerData&) {
  eng::RectTransform* replica = dragRectTransform.Get();
  if (!replica) return true;
  if (!keepBehind) replica->transform().SetAsLastSibling();
  UICustomization* editor = UICustomization::Instance();
  if (!editor) return true;
  // Set before the sliders, because the editor's ButtonSize and ButtonTranparency act on the entry
  // that index names.
  editor->index = index;
  // One axis is enough: ButtonSize gives all three the same scale.
  if (eng::Slider* s = editor->buttonSize.Get()) s->SetValue(replica->transform().localScale.x);
  const eng::Transform& t = replica->transform();
  if (t.childCount() > 1)
    if (auto* face = t.GetChild(1).gameObject().GetComponent<eng::Image>())
      if (eng::Slider* s = editor->transparency.Get()) s->SetValue(face->color.a);
  return true;
}

bool DragWindow::OnBeginDrag(eng::PointerData&) {
  ShowHighlight(true);
  return true;
}

bool DragWindow::OnDrag(eng::PointerData& data) {
  eng::RectTransform* replica = dragRectTransform.Get();
  if (!replica) return true;
  // With a factor of 2, a pointer delta of (10, 6) pixels moves the replica by (5, -3) units.
  const float factor = canvas ? canvas->scaleFactor() : 1.0f;
  // Pointer deltas are pixels with y down; anchored positions are canvas units with y up.
  replica->anchoredPosition += glm::vec2(data.delta.x, -data.delta.y) / factor;
  if (isLockAcnhorPosition && replica->anchoredPosition.y < static_cast<float>(LockIndexValue))
    replica->anchoredPosition.y = static_cast<float>(LockIndexValue);
  // Comes after the lock, so the canvas edge wins if the two disagree.
  KeepOnScreen(*replica);
  return true;
}

bool DragWindow::OnEndDrag(eng::PointerData&) {
  ShowHighlight(false);
  return true;
}

void DragWindow::KeepOnScreen(eng::RectTransform& rect) {
  const eng::Canvas* canvas = rect.canvas();
  const eng::GameObject* parent = rect.gameObject().parent();
  if (!canvas || !parent) return;
  const glm::vec2 size = canvas->CanvasSize();
  const eng::Rect r = rect.CanvasRect();
  // The move for one axis. With limit 100, a span of -10 to 30 moves by 10, 90 to 120 by -20, and
  // 0 to 140 by -20, which centres it at -20 to 120.
  auto shift = [](float lo, float hi, float limit) {
    if (hi - lo > limit) return (limit - (hi - lo)) * 0.5f - lo;
    if (lo < 0) return -lo;
    if (hi > limit) return limit - hi;
    return 0.0f;
  };
  const glm::vec2 move{shift(r.min.x, r.max.x, size.x), shift(r.min.y, r.max.y, size.y)};
  if (move == glm::vec2(0.0f)) return;
  // The anchored position is in the parent's units: undo the scales above it.
  const glm::vec2 scale = eng::PlaceObject(*parent).scale;
  // A parent scaled to zero would mean dividing by zero below.
  if (scale.x == 0 || scale.y == 0) return;
  rect.anchoredPosition += move / scale;
}

ENG_NO_OPS(DragWindow)
