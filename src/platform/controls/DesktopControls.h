// Keyboard, mouse and game-controller play input, reported through the same kind of events as
// the on-screen controls so a scene wires every device to the player input the same way.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Behaviour.h"
#include "platform/input/InputMap.h"
#include "platform/ui/UIEvent.h"

namespace eng {

// Move: the map's steering keys, else the pad's left stick. Look: the mouse while the pointer
// is locked, plus the right stick. Every other key and pad button does what the game's input
// map binds it to: each named action has an event that runs with true when one of its keys
// goes down and with false when the last is let go.
// Every event runs only when its value changes, so a device left alone never overwrites what
// another one (the on-screen stick) is writing. Look values are degrees per second at a look
// sensitivity of 1, like OnScreenLookZone's.
// They are read in phase Input, right after the fingers (enabling one makes PollAll the event
// system's after-fingers hook), so a key reaches the player input state before any Update of
// the frame in which it went down, whatever the order the scene created the player and its
// controls in.
class DesktopControls final : public Behaviour {
  ENG_COMPONENT(DesktopControls)
 public:
  void OnEnable() override;
  void OnDisable() override;
  // Reads the devices and runs the events whose values changed.
  void Poll();
  // Every enabled DesktopControls, in the order they were enabled.
  static void PollAll();

  // Takes the steering keys and the actions, in the map's order; an action bound before
  // keeps its event and listeners and takes the map's keys.
  void SetInputMap(const InputMap& map);
  // The event of a named action, added without keys when the map has none of that name (so a
  // scene may wire an action the map leaves unbound). Stays valid for the component's life.
  UIEvent<bool>& Action(std::string_view name);

  UIEvent<glm::vec2> onMove;  // x right, y forward, each -1..1
  UIEvent<glm::vec2> onLook;  // x right, y down

  float stickDeadZone = 0.15f;             // stick deflection read as 0, 0..1
  float mouseDegreesPerPixel = 0.12f;      // camera turn per pixel of locked mouse movement
  float padLookDegreesPerSecond = 180.0f;  // camera turn rate at full right-stick deflection

 private:
  struct BoundAction {
    std::string name;
    std::vector<std::string> keys;
    bool held = false;
    UIEvent<bool> event;
  };

  glm::vec2 Stick(const char* xAxis, const char* yAxis) const;

  InputMap steering_;  // only the four key lists are used
  // Held by pointer: listeners keep a reference to an action's event while more are added.
  std::vector<std::unique_ptr<BoundAction>> actions_;
  glm::vec2 move_{0.0f};
  glm::vec2 look_{0.0f};
};

}  // namespace eng
