// Pairs an on-screen play control with its draggable replica on the layout editor's canvas;
// the entry's index in the editor's list is the control's number in the stored keys.
#pragma once

#include "controls/VectorPosition.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"

struct UIButtons {
  eng::Ref<eng::RectTransform> controllButton;  // the play control
  // Child 0 is the drag highlight; children 1 and up are images tinted with the editor's
  // colour, and child 1's alpha is the replica's transparency.
  eng::Ref<eng::RectTransform> dragableButton;
  VectorPosition vectorPosition;  // the default layout's anchored position
};
