// Builds the main menu's canvas content: the menu panel with its six buttons, the more-games,
// privacy, rate-us and exit panels, and the settings panel, all wired to one MainMenuHandler.
#pragma once

#include "flow/MainMenuHandler.h"
#include "platform/GameObject.h"

class Loading;

// The handler lives on `canvas`; the level-selection panel is wired separately. `loading`
// (may be null) is the panel the Continue button loads the gameplay scene behind.
MainMenuHandler& BuildMainMenuPanels(eng::GameObject& canvas, Loading* loading);
