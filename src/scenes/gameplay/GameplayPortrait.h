// The gameplay scene's portrait layout: the HUD across the top of the narrow screen at a size
// that reads, the stick bottom left and the buttons in a cluster bottom right for the thumbs,
// the layout editor's toolbar fitted to the width. Back in landscape the landscape layout.
#pragma once

#include "controls/UICustomization.h"
#include "platform/GameObject.h"

// Call once the play canvas, its HUD and the layout editor are built; elements it cannot find
// are left as they are.
void AddGameplayPortraitLayout(eng::GameObject& playCanvas, UICustomization& editor);

// The level's windows (pause, win, level over, the revive offer) on a portrait screen: the
// canvas takes the portrait reference, so they read at 2/3 of 1080 units, each fitted to the
// width with a margin.
void AddPanelsPortraitLayout(eng::GameObject& canvas);
