// Turns queued finger events into UI events in phase Input: down, up and click, begin-drag,
// drag and end-drag, delivered to the topmost element that catches touches under the finger
// and walked up to its parents until a handler takes them.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/input/Input.h"
#include "platform/ui/UIBehaviour.h"

namespace eng {

// Rules, as a phone's touch screen works:
// - What catches a touch: an active Graphic with raycastTarget and a RectTransform, under an
//   enabled screen-space canvas. Topmost is the higher canvas sortingOrder, then the canvas
//   enabled later, then the element later in a depth-first walk of sibling order.
// - The down goes to the first handler walking up from the element hit; that handler gets
//   the up wherever the finger lifts, and the click when the finger lifts over the pressed
//   object (or a child of it). Handlers that are not active and enabled are skipped.
// - A drag begins once the finger is dragThreshold pixels from where it went down; the handler
//   that takes begin-drag gets every drag and the end-drag. If that is not the pressed object,
//   the press ends there (an up, and no click), so dragging off a button never clicks it.
// - Fingers are independent. A second down for a finger that is still down lifts it first.
// The module also starts each frame's key state (Input::BeginFrame) before the fingers, and
// runs the after-fingers hook after them.
class EventSystem final : public EngineModule {
 public:
  EventSystem();
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  static EventSystem* Current();
  void Attach(Engine& engine) override;

  // The topmost object that catches touches at this screen position, or null.
  GameObject* Raycast(glm::vec2 screenPixels) const;
  // Phase Input: key edges, then every queued finger event in order.
  void Process();
  // Fingers currently down.
  size_t PointerCount() const { return fingers_.size(); }

  float dragThreshold = 5.0f;  // pixels

  // Run in phase Input right after the fingers, before any Update: the keyboard and pad
  // controls (platform/controls) register their polling here, so this module needs no
  // knowledge of them. One hook; null runs nothing.
  static inline void (*afterFingers)() = nullptr;

 private:
  struct Finger {
    int id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    Ref<GameObject> hit;     // the element the finger went down on
    Ref<UIBehaviour> press;  // the handler that took the down
    Ref<UIBehaviour> drag;   // the handler that took begin-drag
    bool dragTried = false;  // the threshold was passed (whether or not anyone took the drag)
    bool eligibleForClick = false;
  };

  void Down(int id, glm::vec2 position);
  void Move(Finger& finger, glm::vec2 position);
  void Up(size_t fingerIndex, glm::vec2 position);
  PointerData DataFor(const Finger& finger, glm::vec2 delta) const;

  std::vector<QueuedPointer> events_;
  std::vector<Finger> fingers_;
};

}  // namespace eng
