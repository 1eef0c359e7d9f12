// Menus without a touch screen: arrow keys and the pad's d-pad move a visible focus between
// the buttons a tap could reach, Return and the pad's A press it, and Escape, the pad's B and
// the phone's back key press the open panel's cancel button (or run the screen's BackAction).
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/Engine.h"
#include "platform/Ref.h"

namespace eng {

class Button;
class Image;
class Slider;
class UIBehaviour;

// Rules:
// - Candidates are active, interactable buttons and sliders whose centre a tap would reach, so
//   a modal panel's dim keeps the focus inside the panel without any bookkeeping.
// - While an on-screen stick is reachable (a level being played), the arrows and A belong to
//   the monster: navigation is off, and only the back keys act.
// - Left and right change a focused slider by a twentieth of its range; up and down leave it.
// - Back presses the reachable cancel button (Button::cancel) on the topmost canvas; with none,
//   the newest active BackAction. The pad's B does only the former, and nothing while a level
//   is played (it is an attack there); the pad's Start acts only while a level is played.
// - The focus ring shows after a navigation key and hides on the next touch or click, and when
//   its element can no longer be reached (its panel closed, another covers it). The first key
//   puts it on the first button of the topmost canvas.
// - Buttons that are not focusable (an advert's banner) are never candidates.
// Hooks phase Input after the event system: its key edges are this frame's.
class UiNavigator final : public EngineModule {
 public:
  void Attach(Engine& engine) override;
  void Process();

  GameObject* focused() const { return focus_.Get(); }
  bool ringShown() const { return ringShown_; }

 private:
  struct Candidate {
    GameObject* object;
    glm::vec2 center;  // screen pixels
    glm::vec2 size;
    Button* button;
    Slider* slider;
    int sorting;
  };
  void Collect();
  bool PlayControlsReachable() const;
  bool Reachable(GameObject& object, glm::vec2 center) const;
  bool FocusReachable() const;
  void Move(glm::vec2 direction);
  void Press();
  bool Back(bool padB, bool padStart);
  void ShowRing();
  void HideRing();
  void BuildRing();

  std::vector<Candidate> candidates_;
  Ref<GameObject> focus_;
  Ref<GameObject> ring_;
  Ref<Image> edges_[4];
  bool ringShown_ = false;
};

}  // namespace eng
