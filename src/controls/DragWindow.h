// The drag handle inside each replica of the layout editor: a press selects the replica for
// the size and transparency sliders, a drag moves it in canvas units.
#pragma once

#include "platform/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

class DragWindow : public eng::UIBehaviour {
  ENG_COMPONENT(DragWindow)

 public:
  // Falls back to the parent's RectTransform and the nearest canvas above the parent.
  void Awake() override;
  bool OnPointerDown(eng::PointerData& data) override;
  bool OnPointerUp(eng::PointerData&) override { return true; }
  bool OnBeginDrag(eng::PointerData& data) override;
  bool OnDrag(eng::PointerData& data) override;
  bool OnEndDrag(eng::PointerData& data) override;

  // Builders may set the replica and canvas; left unset, Awake finds them.
  void SetTargets(eng::Ref<eng::RectTransform> replica, eng::Ref<eng::Canvas> canvas);
  eng::RectTransform* dragTarget() const { return dragRectTransform.Get(); }

  // Moves `rect` the least that puts all of it inside its canvas, whatever its anchors, pivot
  // and scale; one larger than the canvas is centred on that axis.
  static void KeepOnScreen(eng::RectTransform& rect);

  int index = 0;                      // the replica's entry in the editor's uiButtons
  int LockIndexValue = 0;             // lowest anchored y while the lock is on, canvas units
  bool isLockAcnhorPosition = false;  // the lock switch
  // A press leaves the replica beneath the others: the look zone's copy spans half the screen
  // and would otherwise swallow every copy it covers.
  bool keepBehind = false;

 private:
  void ShowHighlight(bool visible) const;

  eng::Ref<eng::RectTransform> dragRectTransform;
  eng::Ref<eng::Canvas> canvas;
};
