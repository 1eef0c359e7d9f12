// The main menu scene's portrait layout: the menu as one column, level selection as a taller
// grid of bigger tiles above the two statistics boxes and PLAY, the other windows fitted to
// the narrower screen. Applied by a PortraitLayout on the menu canvas.
#pragma once

#include "platform/GameObject.h"

// Call once the canvas's panels are built; elements it cannot find are left as they are.
void AddMenuPortraitLayout(eng::GameObject& canvas);
