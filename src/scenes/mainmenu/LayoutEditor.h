// Builds the on-screen control layout editor: a hidden canvas with one draggable replica per
// play control, size and transparency sliders, save, reset and exit buttons, and the button on
// the play canvas that opens it.
#pragma once

#include <vector>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

class UICustomization;

// `controls` are the play controls in key order (control i is stored under "i..."); their
// anchored positions now are the default layout. `playCanvas` may be null (then there is no
// open button). The editor canvas is a root object named "CustomizeCanvas".
UICustomization& BuildLayoutEditor(eng::GameObject* playCanvas,
                                   const std::vector<eng::RectTransform*>& controls);
