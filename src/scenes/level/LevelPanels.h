// The gameplay scene's level screens on their own canvas: the heads-up display's level and
// experience bar, the pause button and panel, the win panel (stars, the experience display that
// levels the player up, next level, replay, main menu), the level-over panel and the level
// warning. Every button calls an operation of the in-game menu or the gameplay manager.
#pragma once

#include <array>

#include "platform/GameObject.h"
#include "platform/Ref.h"

class GamePlayUi;
class GameplayManager;
class attacks;
namespace eng {
class Graphic;
class Image;
class Text;
}  // namespace eng

struct LevelPanels {
  eng::GameObject* pausePanel = nullptr;
  eng::GameObject* winPanel = nullptr;
  eng::GameObject* alertPanel = nullptr;
  eng::GameObject* levelOverPanel = nullptr;
  eng::GameObject* nextLevelButton = nullptr;
  std::array<eng::Graphic*, 3> stars{};
  eng::Text* hudLevel = nullptr;
  eng::Image* hudXp = nullptr;
};

// `ui` and `manager` are the components the buttons call (held by handle). `pauseSettings` is
// the settings panel the pause panel opens; `playCanvas` gets the pause button and HUD texts.
LevelPanels BuildLevelPanels(GamePlayUi& ui, GameplayManager& manager, eng::GameObject* playCanvas,
                             eng::GameObject* pauseSettings, attacks* combat);
