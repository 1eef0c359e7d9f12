// Level selection's stand: the picked level's big monsters turning slowly on a low plinth,
// framed by the camera inside a window of the panel, with the panel's backdrop around it.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"

class MonsterStand : public eng::Behaviour {
  ENG_COMPONENT(MonsterStand)

 public:
  // Sits on the panel: the stand shows while the panel does, and what is in `hides` does not.
  void OnEnable() override;
  void OnDisable() override;
  // Follows LevelManager::SelectedLevel, turns the turntable and keeps the stand framed in the
  // window from wherever the menu's camera has circled to.
  void LateUpdate() override;

  // The level whose monsters stand on the turntable now, -1 before the first.
  int shownLevel() const { return shown_; }

  // Builds `level`'s monsters under `turntable`, each in a child of its own that turns about
  // its origin, spread along x, and returns how many metres tall and wide the group is; nothing
  // built returns zero.
  std::function<glm::vec2(int level, eng::GameObject& turntable)> build;
  eng::Ref<eng::GameObject> stand;      // world object, its origin on the plinth's top
  eng::Ref<eng::GameObject> turntable;  // under the stand: each child turns, with a monster
  eng::Ref<eng::RectTransform> window;  // the see-through part of the panel
  // Screen filling pieces of the backdrop: above, below, left and right of the window.
  std::array<eng::Ref<eng::RectTransform>, 4> backdrop;
  // Shown screens beneath the panel (the menu's buttons, its veil): hidden while the panel
  // shows, so nothing of them reads through the window, and shown again when it closes.
  std::vector<eng::Ref<eng::GameObject>> hides;
  float holeInset = 6.0f;          // canvas units the backdrop's hole keeps inside the window
  float degreesPerSecond = 20.0f;  // each monster's turn
  float distance = 4.0f;           // m from the camera to the stand
  float fill = 0.78f;              // of the window's height (or width) the monsters take

 private:
  void Show(int level);
  void Frame();
  void CutBackdrop();

  int shown_ = -1;
  float turn_ = 0.0f;       // degrees the turntable has turned
  glm::vec2 extent_{0.0f};  // m: the group's height and width, unscaled
};
