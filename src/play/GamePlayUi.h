// The gameplay scene's menu: pause and resume, back to the main menu, restart, try again, the
// next level after a win and the control layout editor. Fills the heads-up display's level
// text and bars before the first frame, and pauses the level when the app loses the focus.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

class GamePlayUi : public eng::Behaviour {
  ENG_COMPONENT(GamePlayUi)

 public:
  // Health bars from the computed level's row, the stored level as "00" text, a full XP bar;
  // hides the next-level button on the last level.
  void Start() override;
  // Losing the focus (a call, the home button) pauses a running level, so the player comes
  // back to the pause panel instead of a fight that went on without them.
  void OnApplicationFocus(bool hasFocus) override;

  // Button handlers.
  void GamePause();
  void Resume();
  void MainMenu();
  void MainMenuOK();
  void btnMainMenu();
  void restart();
  void tryagain();
  void CustomizeControll();
  // Plays the level after the current one; nothing (with a warning) on the last level.
  void NextLevel();

  bool HasNextLevel() const;
  // The HUD's level text and health bars from the stored level and experience, as at Start;
  // the win panel's level-up calls it, so the HUD behind the panel shows the new level.
  void ShowPlayerLevel();

  eng::Ref<eng::GameObject> PausePanel;
  eng::Ref<eng::Text> PlayerLevel;
  eng::Ref<eng::Image> XpBar;
  eng::Ref<eng::Image> greenPH;
  eng::Ref<eng::Image> redPh;
  eng::Ref<eng::GameObject> CustomizeUICanvas;
  eng::Ref<eng::GameObject> playerControllCanvas;
  eng::Ref<eng::GameObject> NextLevelButton;  // on the win panel
  int levelCount = 0;                         // levels in the level table

 private:
  void ReloadActiveScene();
};
